/*
 * Fills one draw-bag record; the picture names stay bare pointers, so their text must outlive the
 * record.
 */
#include "game/minigames/PersonaggioData.h"

namespace capecrew {

PersonaggioData::PersonaggioData(int persType, const char* fileName, const char* fileNameAnim,
                                 float punteggio, float energia, int probabilita)
    : _fileName(fileName), _fileNameAnim(fileNameAnim), _persType(persType), _punteggio(punteggio),
      _energia(energia) {
    setProbabilita(probabilita);
}

} // namespace capecrew
