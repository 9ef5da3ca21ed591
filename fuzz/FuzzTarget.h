#pragma once
// One entry point per reader of outside data, written once and built two
// ways: as a libFuzzer program (clang, CAPECREW_FUZZ) and registered by name
// in the corpus replay test of the normal build, so that a saved crash keeps
// being replayed without clang.
//
//   CAPECREW_FUZZ_TARGET(strings) { ... use data and size ... return 0; }

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace capecrew::fuzz {

using Entry = int (*)(const uint8_t* data, std::size_t size);

/// Every target compiled into this program, by name (the replay test's list).
const std::map<std::string, Entry>& targets();

/// Adds a target to targets() (used by CAPECREW_FUZZ_TARGET).
struct Registration {
    Registration(const char* name, Entry entry);
};

} // namespace capecrew::fuzz

#if defined(CAPECREW_FUZZ_MAIN)
// The libFuzzer program of one target.
#define CAPECREW_FUZZ_TARGET(name)                                                                 \
    static int fuzzTarget_##name(const uint8_t* data, std::size_t size);                           \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {                 \
        return fuzzTarget_##name(data, size);                                                      \
    }                                                                                              \
    static int fuzzTarget_##name(const uint8_t* data, std::size_t size)
#else
// A target among others in the replay test.
#define CAPECREW_FUZZ_TARGET(name)                                                                 \
    static int fuzzTarget_##name(const uint8_t* data, std::size_t size);                           \
    static const ::capecrew::fuzz::Registration fuzzRegistration_##name(#name, fuzzTarget_##name); \
    static int fuzzTarget_##name(const uint8_t* data, std::size_t size)
#endif
