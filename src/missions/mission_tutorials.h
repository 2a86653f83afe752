#pragma once

#include <string>
#include <string_view>

namespace tsr {

class MapDialog;

// What the chapters and the menus' helpers ask of the tutorials' settings: which tutorial is on, and where the newer
// one starts. The missions own this, so that they include none of the tutorials above them; the tutorials' settings
// manager implements it, and sets up how it is found as the program starts.
class MissionTutorialSettings {
public:
    // Null while the scenes have none, or when nothing has set up how to find it.
    static MissionTutorialSettings* Find() { return finder ? finder() : nullptr; }
    static void SetFinder(MissionTutorialSettings* (*find)()) { finder = find; }

    virtual bool IsNewFTUEEnabled() const = 0;
    virtual bool IsOldFTUEEnabled() const = 0;
    // The chapter that the newer tutorial plays first.
    virtual std::string GetFirstChapter() const = 0;

protected:
    ~MissionTutorialSettings() = default;

private:
    static inline constinit MissionTutorialSettings* (*finder)() = nullptr;
};

// What a mission asks of the story dialogues' table as it chooses the dialogues before and after its battle. The
// missions own this; the dialogues' manager implements it, and sets up how it is found as the program starts.
class MissionDialogues {
public:
    // Null while the scenes have none, or when nothing has set up how to find it.
    static MissionDialogues* Find() { return finder ? finder() : nullptr; }
    static void SetFinder(MissionDialogues* (*find)()) { finder = find; }

    // Null for an id that names no dialogue, and until the table has arrived.
    virtual MapDialog* GetDialogue(std::string_view dialogueId) const = 0;

protected:
    ~MissionDialogues() = default;

private:
    static inline constinit MissionDialogues* (*finder)() = nullptr;
};

}  // namespace tsr
