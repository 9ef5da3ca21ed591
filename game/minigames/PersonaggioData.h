#pragma once
// One kind of character in a mini-game's draw bag: its pictures, its kind,
// what it is worth and how many of it are still in the bag.

namespace capecrew {

// Final: the bag deletes its records as this exact type (no virtual destructor).
class PersonaggioData final {
  public:
    /// Stores the kind; the file names are not copied (the games pass literals).
    PersonaggioData(int persType, const char* fileName, const char* fileNameAnim, float punteggio,
                    float energia, int probabilita);

    virtual const char* getFileName() const { return _fileName; }
    virtual void setFileName(const char* fileName) { _fileName = fileName; }
    virtual const char* getFileNameAnim() const { return _fileNameAnim; }
    virtual void setFileNameAnim(const char* fileName) { _fileNameAnim = fileName; }
    virtual int getPersType() const { return _persType; }
    virtual void setPersType(int type) { _persType = type; }
    /// How many characters of this kind are still in the bag.
    virtual int getProbabilita() const { return _probabilita; }
    virtual void setProbabilita(int count) { _probabilita = count; }
    /// Points a character of this kind is worth.
    virtual float getPunteggio() const { return _punteggio; }
    virtual void setPunteggio(float points) { _punteggio = points; }
    /// Energy a character of this kind gives (negative: takes).
    virtual float getEnergia() const { return _energia; }
    virtual void setEnergia(float energy) { _energia = energy; }

  private:
    const char* _fileName;
    const char* _fileNameAnim;
    int _persType;
    int _probabilita = 0;
    float _punteggio;
    float _energia;
};

} // namespace capecrew
