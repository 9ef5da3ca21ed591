// The settings file: any file is read without a crash; a damaged one is kept
// aside byte for byte; typed reads of any stored text give a value; a change
// saved over it reads back.

#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

CAPECREW_FUZZ_TARGET(settings) {
    using namespace capecrew::fuzz;
    setUp();
    clearScratch();
    resetLog();
    const std::vector<uint8_t> input(data, data + size);
    const std::string path = writeScratch(eng::SettingsStore::kFileName, data, size);
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    store.load(path);
    if (errorLinesNaming(path) > 0)
        check(keptAsideAsItWas(path, input),
              "a damaged settings file was not kept aside as it was");

    for (const char* key : {"MUSIC_DISABLED", "SFX_DISABLED", "UDEF_FIRSTRUN",
                            "LAST_VERSION_INSTALLED", "AUDIO_LANGUAGE ", "a"}) {
        (void)store.getBool(key, true);
        (void)store.getInt(key, 7);
        (void)store.getFloat(key, 0.5f);
        (void)store.getDouble(key, 0.25);
        (void)store.getString(key, "none");
    }
    const std::string before = store.getString("a", "");
    store.setString("fuzz-marker", "kept\tas\nwritten");
    check(store.flush(), "a change could not be saved over the settings file");
    store.load(path);
    check(store.getString("fuzz-marker") == "kept\tas\nwritten", "a saved change was lost");
    check(store.getString("a", "") == before, "a stored value changed in a save");
    store.load(scratchDir() + eng::SettingsStore::kFileName + ".idle");
    clearScratch();
    return 0;
}
