/*
 * Looks for English words on the labels under a node after the language has changed. It first
 * collects, from the English entries that the language in use words differently, the runs of words
 * that the translation does not itself contain. Then it searches each visible label for those
 * runs. Runs are compared instead of whole texts because a shown text has values in place of its
 * placeholders.
 */
#include "support/english_left.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "content/localization/localization_data.h"
#include "content/localization/localization_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

namespace {

// The runs of an English text between its values, tags and line breaks that are long enough to be words of their own.
std::vector<std::string> WordRuns(std::string_view text) {
    // "Reach level ${n} now" gives one run, "Reach level": the placeholder splits the text, and
    // "now" has fewer than four letters.
    std::vector<std::string> runs;
    std::string run;
    // Ends the current run: trims it, keeps it if it has enough letters, and empties it for the
    // next.
    const auto close = [&] {
        while (!run.empty() && std::isspace(static_cast<unsigned char>(run.back()))) {
            run.pop_back();
        }
        size_t start = 0;
        while (start < run.size() && std::isspace(static_cast<unsigned char>(run[start]))) {
            ++start;
        }
        run.erase(0, start);
        int letters = 0;
        for (const char c : run) {
            letters += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
        }
        if (letters >= 4) {
            runs.push_back(run);
        }
        run.clear();
    };
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // A dollar sign opens a value just when a brace follows, so "$5" stays part of the run.
        const char end = c == '$' && at + 1 < text.size() && text[at + 1] == '{' ? '}' : c == '<' ? '>' : '\0';
        if (end) {
            close();
            const size_t closing = text.find(end, at);
            // Stops on the closing sign, which the loop then steps over. With no closing sign the
            // rest of the text is skipped.
            at = closing == std::string_view::npos ? text.size() : closing;
        } else if (c == '\n') {
            close();
        } else {
            run += c;
        }
    }
    // The last run has no separator after it to close it.
    close();
    return runs;
}

bool IsWordCharacter(char c) {
    // Bytes with the high bit set belong to non-ASCII characters in UTF-8, so an accented letter
    // does not end a word.
    return std::isalnum(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80);
}

// Where the run stands as whole words.
bool HoldsWords(std::string_view text, std::string_view run) {
    // A hit inside a longer word is passed over and the search goes on one byte later: "Play" in
    // "Player, Play" fails at 0 and holds at 8.
    for (size_t at = text.find(run); at != std::string_view::npos; at = text.find(run, at + 1)) {
        const bool before = at == 0 || !IsWordCharacter(text[at - 1]);
        const bool after = at + run.size() == text.size() || !IsWordCharacter(text[at + run.size()]);
        if (before && after) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ExpectNoEnglishLeft(std::string_view path) {
    SCOPED_TRACE(path);
    const LocalizationData& english = LocalizationManager::DefaultLocale();
    const LocalizationData& shown = LocalizationManager::LocaleInUse();
    // In English both references are the same object, and there would be nothing to tell apart.
    ASSERT_NE(&english, &shown) << "the game is in English";
    struct Leftover {
        std::string token, run;
    };
    std::vector<Leftover> leftovers;
    for (const auto& [token, text] : english.entries) {
        std::string translated;
        // Worded the same in both languages, the entry cannot show which one a label is in.
        if (shown.TryGetEntry(LocalizationPlatform::Android, token, translated) && translated == text) {
            continue;
        }
        for (std::string& run : WordRuns(text)) {
            // Words that the translation keeps, such as a name, are rightly on screen.
            if (!HoldsWords(translated, run)) {
                leftovers.push_back({std::string(token.ToString()), std::move(run)});
            }
        }
    }
    const SceneObject* root = SceneObject::Find(path);
    ASSERT_TRUE(root && root->ActiveInHierarchy()) << "nothing shows";
    int texts = 0;
    for (const engine::Label* label : root->GetComponentsInChildren<engine::Label>()) {
        if (!label->Object().ActiveInHierarchy() || !label->ShowsAnything()) {
            continue;
        }
        ++texts;
        for (const Leftover& leftover : leftovers) {
            if (HoldsWords(label->Text(), leftover.run)) {
                ADD_FAILURE() << label->Object().Path() << " \"" << label->Text() << "\" keeps \"" << leftover.run
                              << "\" of " << leftover.token;
                // One failure for each label is enough, even if several entries share its words.
                break;
            }
        }
    }
    // Without this, a window with no visible text would pass with nothing compared.
    EXPECT_GT(texts, 0) << "no text shows";
}

}  // namespace tsr
