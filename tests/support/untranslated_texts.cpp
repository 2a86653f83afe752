/*
 * Looks for English left in the labels of a French game. The language tables and some server
 * content are cut into phrases, and those that the French texts also use are dropped. The
 * remaining list is built on first use and kept for the process, as are the English table and the
 * regexes beside it. `ExpectNoEnglishText` then goes through the labels under a node and looks in
 * each for one of these phrases, as whole words, and for a token of the tables.
 */
#include "support/untranslated_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/json/json.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

using engine::Json;

std::map<std::string, std::string> LanguageTable(std::string_view language) {
    std::map<std::string, std::string> table;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Folders::ShippedData() / "texts" / language)) {
        files.push_back(entry.path());
    }
    // A directory is listed in no set order. Sorted, the files give the same table everywhere:
    // where two hold the same key, the one later by path wins.
    std::ranges::sort(files);
    for (const std::filesystem::path& file : files) {
        const Json texts = Json::Parse(*Files::ReadText(file), file.string());
        for (const auto& member : texts.Members()) {
            table[member.key] = member.value.AsText();
        }
    }
    return table;
}

namespace {

// The pieces of a text that stand between its placeholders, markup and line breaks.
std::vector<std::string> Phrases(const std::string& text) {
    static const std::regex cut(R"(\$\{[^}]*\}|\{[^}]*\}|<[^>]*>|\n|[«»"“”:;!?()\[\]•…])");
    std::vector<std::string> phrases;
    // The -1 asks for the stretches between the matches instead of the matches.
    for (std::sregex_token_iterator it(text.begin(), text.end(), cut, -1), end; it != end; ++it) {
        std::string phrase = *it;
        const auto trim = [](char c) { return c == ' ' || c == '.' || c == ',' || c == '-' || c == '/'; };
        while (!phrase.empty() && trim(phrase.back())) {
            phrase.pop_back();
        }
        while (!phrase.empty() && trim(phrase.front())) {
            phrase.erase(phrase.begin());
        }
        // A phrase needs a word of four letters to tell a language by.
        if (std::regex_search(phrase, std::regex("[A-Za-z]{4}"))) {
            phrases.push_back(std::move(phrase));
        }
    }
    return phrases;
}

// Case counts, and so do the neighbours: "heal" is found in "heal all" but not in "health". After
// a hit inside a longer word the search goes on one byte further, so a later hit that stands alone
// still counts.
bool HasWords(const std::string& text, const std::string& phrase) {
    for (size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + 1)) {
        const auto letter = [&](size_t i) {
            const unsigned char c = text[i];
            // Bytes from 0x80 up belong to UTF-8 characters such as "é" and count as letters, so
            // "part" is not found in "départ". The unsigned type matters too: `isalnum` must not
            // be given a negative value.
            return std::isalnum(c) || c >= 0x80 || c == '\'';
        };
        const bool startsWord = at == 0 || !letter(at - 1);
        const size_t after = at + phrase.size();
        if (startsWord && (after >= text.size() || !letter(after))) {
            return true;
        }
    }
    return false;
}

// The server content's texts that a player may read: names and descriptions of events, prizes and offers.
void AddServerTexts(const Json& json, std::string_view key, std::vector<std::string>& phrases) {
    if (json.IsObject()) {
        for (const auto& member : json.Members()) {
            AddServerTexts(member.value, member.key, phrases);
        }
    } else if (json.IsArray()) {
        for (const Json& item : json.Items()) {
            // The items keep the key of their array, so texts in a list under "name" are taken
            // like a single one.
            AddServerTexts(item, key, phrases);
        }
    } else if (json.IsText() && (key == "name" || key == "description")) {
        for (std::string& phrase : Phrases(json.Text())) {
            phrases.push_back(std::move(phrase));
        }
    }
}

const std::map<std::string, std::string>& EnglishTable() {
    static const std::map<std::string, std::string> table = LanguageTable("en");
    return table;
}

// A token of the tables shown as it stands, for want of being looked up.
std::optional<std::string> RawToken(const std::string& text) {
    // At least one underscore is needed, so plain words are not looked up. "Chapter_AVA_Name" is
    // matched as a whole and reported if the English table has it as a key; a word with
    // underscores that is no key is let through.
    static const std::regex word("[A-Za-z0-9]+(_[A-Za-z0-9]+)+");
    for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) {
        if (EnglishTable().contains(it->str())) {
            return it->str();
        }
    }
    return std::nullopt;
}

const std::vector<std::string>& EnglishPhrases() {
    static const std::vector<std::string> phrases = [] {
        const std::map<std::string, std::string>& english = EnglishTable();
        const std::map<std::string, std::string> french = LanguageTable("fr");
        std::vector<std::string> candidates;
        for (const auto& [key, text] : english) {
            const auto found = french.find(key);
            // A key that French lacks is taken as well as one whose text differs. Entries that are
            // the same in both languages give no phrase.
            if (found == french.end() || found->second != text) {
                for (std::string& phrase : Phrases(text)) {
                    candidates.push_back(std::move(phrase));
                }
            }
        }
        // The rival alliances' names are names, the same in every language: only events, prizes and blessings.
        for (const auto& [file, part] :
             {std::pair{"events", "leaderboards"}, std::pair{"war", "rewards"}, std::pair{"war", "blessings"}}) {
            const std::filesystem::path path = Folders::ShippedData() / "server" / (std::string(file) + ".json");
            const Json content = Json::Parse(*Files::ReadText(path), path.string());
            if (const Json* texts = content.Find(part)) {
                AddServerTexts(*texts, "", candidates);
            }
        }
        // What French writes too is no sign of English: "Alliance", "Orix", a hero's name.
        std::vector<std::string> kept;
        for (std::string& phrase : candidates) {
            const bool alsoFrench =
                std::ranges::any_of(french, [&](const auto& entry) { return HasWords(entry.second, phrase); });
            // The same phrase may come from several entries. It is kept once, at its first place.
            if (!alsoFrench && std::ranges::find(kept, phrase) == kept.end()) {
                kept.push_back(std::move(phrase));
            }
        }
        return kept;
    }();
    return phrases;
}

bool IsUnderAny(const Transform& node, const Transform& root, std::initializer_list<std::string_view> names) {
    // Starts at the node itself and stops short of the root, so a label can be left out by its own
    // name, but naming the root leaves out nothing.
    for (const Transform* at = &node; at && at != &root; at = at->Parent()) {
        if (std::ranges::find(names, std::string_view(at->Object().Name())) != names.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ExpectNoEnglishText(std::string_view path, std::initializer_list<std::string_view> leftOut) {
    SCOPED_TRACE(path);
    const SceneObject* root = SceneObject::Find(path);
    if (!root || !root->ActiveInHierarchy()) {
        ADD_FAILURE() << "nothing shows";
        return;
    }
    static const std::regex tags("<[^>]*>");
    int texts = 0;
    for (Label* label : root->GetComponentsInChildren<Label>()) {
        if (!label->Object().ActiveInHierarchy() || !label->ShowsAnything() ||
            IsUnderAny(label->GetTransform(), root->GetTransform(), leftOut)) {
            continue;
        }
        ++texts;
        // Tags give way to nothing, not to a space, so a word with markup inside it is whole
        // again: "<b>H</b>eal" reads "Heal".
        const std::string text = std::regex_replace(label->Text(), tags, "");
        const auto english =
            std::ranges::find_if(EnglishPhrases(), [&](const auto& phrase) { return HasWords(text, phrase); });
        // The streamed part is evaluated just when the check fails, so `*english` is not read when
        // it is the end of the list.
        EXPECT_EQ(english, EnglishPhrases().end())
            << label->Object().Path() << " \"" << text << "\" reads \"" << *english << "\" in English";
        const std::optional<std::string> token = RawToken(text);
        EXPECT_FALSE(token) << label->Object().Path() << " \"" << text << "\" shows the token " << token.value_or("");
    }
    // Without this, a window with no label to look at, or with all of them left out, would pass.
    EXPECT_GT(texts, 0) << "no text shows";
}

}  // namespace tsr
