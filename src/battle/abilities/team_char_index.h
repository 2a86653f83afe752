#pragma once

namespace tsr {

// Names a battle character by its team and its place among that team's characters of its kind.
struct TeamCharIndex {
    int GetTeam() const { return team; }
    void SetTeam(int value) { team = value; }
    int GetChar() const { return character; }
    void SetChar(int value) { character = value; }
    bool IsTeamUp() const { return isTeamUp; }
    void SetIsTeamUp(bool value) { isTeamUp = value; }
    bool IsHazard() const { return isHazard; }
    void SetIsHazard(bool value) { isHazard = value; }
    bool IsSupport() const { return isSupport; }
    void SetIsSupport(bool value) { isSupport = value; }

    bool IsRegularCharacter() const { return !isTeamUp && !isHazard && !isSupport; }
    bool IsSameAs(int otherTeam, int otherCharacter, bool otherIsTeamUp) const {
        return team == otherTeam && character == otherCharacter && isTeamUp == otherIsTeamUp;
    }
    // Being a hazard or a support takes no part in it.
    bool operator==(const TeamCharIndex& other) const { return IsSameAs(other.team, other.character, other.isTeamUp); }
    int GetHashCode() const { return character * 8 + team * 2 + (isTeamUp ? 1 : 0); }

    int team = -1;
    int character = -1;
    bool isTeamUp = false;
    bool isHazard = false;
    bool isSupport = false;
};

// Orders by team, then by place. Equal ones compare as 1.
struct TeamCharIndexComparator {
    static int Compare(const TeamCharIndex& a, const TeamCharIndex& b) {
        return (a.team != b.team ? a.team < b.team : a.character < b.character) ? -1 : 1;
    }
    bool operator()(const TeamCharIndex& a, const TeamCharIndex& b) const { return Compare(a, b) < 0; }
};

}  // namespace tsr
