/*
 * Drives SaveGame over a storage in memory and checks what becomes of saves and loads that
 * overlap, fail or are stopped. A test starts a request, runs the engine until the callback has
 * filled an outcome, and often loads the page again to see what was stored. An outcome still at
 * initializing means that its callback did not run. Later tests cover the copies kept aside: how
 * they are named, which ones go once there are more than five, and which are handed back as
 * records.
 */
#include "save/file/save_game.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/files/compression.h"
#include "engine/reflect/describe.h"
#include "save/file/save_file_format.h"
#include "save/save_test_support.h"
#include "support/engine/expect_log.h"

namespace tsr {

// A record whose writing fails a set number of times.
struct Diary {
    // Throws as often as failuresLeft says, then returns 0: with 3 the first three calls throw and
    // the fourth succeeds. The counter is mutable because the getter has to be const.
    int Check() const {
        if (failuresLeft-- > 0) {
            throw std::runtime_error("out of ink");
        }
        return 0;
    }

    int page = 0;
    mutable int failuresLeft = 0;
};

TSR_TYPE(Diary) {
    TSR_FIELD(page);
    // Registered as a getter so that writing the record calls Check. Its 0 does not show in the
    // output: the tests expect {"page":2} and nothing else.
    type.Getter<&Diary::Check>("check");
}

namespace {

using enum SaveLoadResult;

std::shared_ptr<Diary> Page(int page, int failures = 0) {
    return std::make_shared<Diary>(Diary{page, failures});
}

class SaveEngine : public testing::Test {
protected:
    // Performs a real load, so it replaces the record in DataStore and updates LoadBytesLength as
    // well as returning the page.
    int StoredPage() {
        EXPECT_EQ(LoadNow(engine, *saves), success);
        return Deref(saves->DataStore<Diary>().get()).page;
    }

    TestEngine engine;
    std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
    // Shares the storage declared above it, so a test can inspect or replace the file behind the
    // SaveGame's back.
    std::shared_ptr<SaveGame> saves = SaveGame::For<Diary>({}, storage);
};

TEST_F(SaveEngine, RunsOnlyTheNewestWaitingSaveAndHandsOutItsBody) {
    SaveLoadOutcome dropped, newest;
    std::string cloud;
    saves->StartSaveAsync(Page(1), KeepIn(dropped));
    // This request arrives before a frame has run, so the first is still waiting and gives way
    // without a callback. The values 41 and 30 come back in the body callback as counter and
    // seconds.
    saves->StartSaveAsync(Page(2), KeepIn(newest), 41, 30, [&](const Bytes& body, int64_t counter, float seconds) {
        cloud = fmt::format("{} {} {}", AsText(Inflate(body, 100).value()), counter, seconds);
    });
    EXPECT_EQ(AwaitOutcome(engine, newest), success);
    EXPECT_EQ(dropped.result, initializing);
    EXPECT_EQ(storage->writesBegun, 1);
    EXPECT_EQ(cloud, R"({"page":2} 41 30)");
    EXPECT_EQ(StoredPage(), 2);
}

TEST_F(SaveEngine, KeepsTheCompressedSizeOfTheLastLoadForTheNextSave) {
    EXPECT_EQ(saves->LoadBytesLength(), -1);
    SaveNow(engine, *saves, Page(7));
    EXPECT_EQ(saves->LoadBytesLength(), -1) << "only a load reads it";
    // Deflates the same JSON by hand to learn the size that the load should report.
    const int stored = static_cast<int>(Deflate(AsBytes(std::string_view(R"({"page":7})")), 1).size());
    EXPECT_EQ(StoredPage(), 7);
    EXPECT_EQ(saves->LoadBytesLength(), stored);
    SaveNow(engine, *saves, Page(8));
    // The next save reserves at least the last loaded size plus 5120 bytes, and stays below
    // 0x80000, which is 524288.
    EXPECT_GE(storage->buffer.capacity(), static_cast<size_t>(stored + 5120));
    EXPECT_LT(storage->buffer.capacity(), 0x80000u) << "not the size for a file never read";
}

TEST_F(SaveEngine, MakesASaveWaitForARunningLoad) {
    SaveNow(engine, *saves, Page(1));
    std::string story;
    saves->StartLoadAsync([&](SaveGame& self, SaveLoadResult, int64_t, int64_t) {
        story += fmt::format("loaded {} busy {}; ", self.DataStore<Diary>()->page, self.IsSavingOrLoading());
    });
    // The load takes several frames. Waiting until it is busy makes sure that the save below is
    // requested in the middle of it.
    ASSERT_TRUE(engine.RunUntil([&] { return saves->IsSavingOrLoading(); }));
    saves->StartSaveAsync(Page(2), [&](SaveGame& self, SaveLoadResult, int64_t, int64_t ticks) {
        // The two callbacks see different states: the load is no longer counted as running when
        // its callback comes, while the save still is.
        story += fmt::format("saved busy {}", self.IsSavingOrLoading());
        EXPECT_GT(ticks, 0);
    });
    engine.RunFor(1);
    EXPECT_EQ(story, "loaded 1 busy false; saved busy true");
}

TEST_F(SaveEngine, SilencesAStoppedSaveAndStoresTheNewOneLast) {
    SaveLoadOutcome stopped, reset;
    saves->StartSaveAsync(Page(1), KeepIn(stopped));
    ASSERT_TRUE(engine.RunUntil([&] { return storage->writesBegun == 1; }));
    // The last argument stops the save under way. By then its write has begun but is still waiting
    // out its frames, so the first page must not land after the second.
    saves->StartSaveAsync(Page(2), KeepIn(reset), 0, 0, {}, true);
    EXPECT_EQ(AwaitOutcome(engine, reset), success);
    EXPECT_EQ(stopped.result, initializing);
    EXPECT_EQ(StoredPage(), 2);
}

TEST_F(SaveEngine, RefusesEverythingWhileDisabled) {
    saves->SetEnabled(false);
    EXPECT_EQ(SaveNow(engine, *saves, Page(1)), errorUnknown);
    EXPECT_EQ(LoadNow(engine, *saves), errorUnknown);
    EXPECT_EQ(storage->writesBegun, 0);
    // Two more frames show that the refused requests left no routine running.
    engine.Step(2);
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST_F(SaveEngine, TriesFourTimesToWriteARecord) {
    ExpectWarning warnings("SaveData serialization failed");
    EXPECT_EQ(SaveNow(engine, *saves, Page(1, 3)), success);
    // Counted before the next save, which fails more often and would add to the number.
    EXPECT_EQ(warnings.Count(), 3);

    ExpectError error("out of ink");
    SaveLoadOutcome outcome;
    // Four failures use up the four attempts, so nothing is written and the file still holds page
    // 1.
    saves->StartSaveAsync(Page(2, 4), KeepIn(outcome));
    EXPECT_EQ(AwaitOutcome(engine, outcome), errorSerialization);
    EXPECT_EQ(outcome.errorData, 55);
    EXPECT_EQ(StoredPage(), 1);
}

TEST_F(SaveEngine, KeepsItsRecordWhenAFileHoldsHostileJson) {
    SaveNow(engine, *saves, Page(1));
    // Loads once so that DataStore holds page 1, the record that each failed load below has to
    // leave in place.
    StoredPage();
    ExpectError error("The saved record cannot be read");
    // The texts cover wrong types, cut JSON, a number beyond int, bytes that are not UTF-8, and
    // 200,000 nested arrays, which could exhaust the stack of a reader that recurses without a
    // limit.
    for (const std::string& text :
         std::vector<std::string>{"null", "[]", R"({"page":)", R"({"page":{}})", R"({"page":1e99})", "\xff\xfe",
                                  std::string(200'000, '[')}) {
        SCOPED_TRACE(text.substr(0, 20));
        storage->file = SaveFileFormat::Encode(text, {}).file;
        EXPECT_EQ(LoadNow(engine, *saves), errorSerialization);
        EXPECT_EQ(saves->DataStore<Diary>()->page, 1);
    }
}

TEST_F(SaveEngine, GoesOnAfterItsStorageOrACallbackThrows) {
    // Nothing was saved yet, so the storage reads an empty optional, which throws; the expected
    // text is part of that exception's message.
    ExpectError noFile("optional");
    EXPECT_EQ(LoadNow(engine, *saves), errorFileOp) << "it could neither be read nor kept aside";

    ExpectError thrown("careless");
    saves->StartSaveAsync(Page(1),
                          [](SaveGame&, SaveLoadResult, int64_t, int64_t) { throw std::runtime_error("careless"); });
    engine.RunFor(1);
    EXPECT_EQ(SaveNow(engine, *saves, Page(2)), success);
}

TEST_F(SaveEngine, FinishesASaveAfterItsOwnerLetGo) {
    SaveLoadOutcome outcome;
    saves->StartSaveAsync(Page(1), KeepIn(outcome));
    // Drops the fixture's pointer while the save is pending. The save has to keep its SaveGame
    // alive until the callback, and the expired weak pointer then shows that nothing holds on to
    // it.
    const std::weak_ptr<SaveGame> watched = std::exchange(saves, nullptr);
    EXPECT_EQ(AwaitOutcome(engine, outcome), success);
    engine.Step(2);
    EXPECT_TRUE(watched.expired());
}

TEST_F(SaveEngine, KeepsEachCopyUnderANameOfItsOwnAndNeverDropsTheOnlyOneWithProgress) {
    SaveGameConfiguration configuration{.relativeFilename = "diary"};
    // A page from 100 on is progress; a copy with no such page elsewhere is the only one.
    configuration.isOnlyCopyOfProgress = [](const Json& copy, const std::vector<Json>& others) {
        const int page = copy.At("page").AsInt();
        return page >= 100 &&
               std::ranges::none_of(others, [page](const Json& other) { return other.At("page").AsInt() >= page; });
    };
    saves = SaveGame::For<Diary>(configuration, storage);
    const auto keepAside = [&] {
        SaveLoadOutcome outcome;
        saves->StartKeepAside("test", KeepIn(outcome));
        return AwaitOutcome(engine, outcome);
    };
    // Loads each copy by putting its bytes in place of the current file. Afterwards the file holds
    // the last copy, so a test must save again before it keeps another one aside.
    const auto keptPages = [&] {
        std::string pages;
        for (const KeptCopy& copy : storage->kept) {
            storage->file = copy.bytes;
            pages += fmt::format("{}={} ", copy.name, StoredPage());
        }
        return pages;
    };

    SaveNow(engine, *saves, Page(500));
    EXPECT_EQ(keepAside(), success);
    EXPECT_EQ(keepAside(), success) << "the same file once";
    for (int page = 1; page <= 7; ++page) {
        SaveNow(engine, *saves, Page(page));
        EXPECT_EQ(keepAside(), success);
    }
    // Eight copies were made and five remain. Numbers 2, 3 and 4 went as the oldest that may go,
    // while number 1 is older but holds the only progress. Numbers are not used again.
    EXPECT_EQ(keptPages(), "diary.test.1=500 diary.test.5=4 diary.test.6=5 diary.test.7=6 diary.test.8=7 ");

    // Once the file holds as much, the old copy is one of two, and the oldest to go.
    SaveNow(engine, *saves, Page(600));
    EXPECT_EQ(keepAside(), success);
    EXPECT_EQ(keptPages(), "diary.test.5=4 diary.test.6=5 diary.test.7=6 diary.test.8=7 diary.test.9=600 ");
}

TEST_F(SaveEngine, NeverDropsACopyThatItCannotReadAndHandsBackThoseThatReadAgain) {
    SaveGameConfiguration configuration{.relativeFilename = "diary"};
    configuration.isOnlyCopyOfProgress = [](const Json&, const std::vector<Json>&) { return false; };
    SaveGameConfiguration another = configuration;
    another.encryptionKey[0] ^= 1;
    // Builds a valid file for the given configuration; the doubled braces are how fmt writes a
    // single one.
    const auto sealedWith = [](const SaveGameConfiguration& with, int page) {
        return SaveFileFormat::Encode(fmt::format(R"({{"page":{}}})", page), with).file;
    };
    // The first copy is sealed with a key that differs in one bit, so this SaveGame cannot read
    // it. The middle part of a name is the reason that StartLoadKeptRecords selects by.
    storage->kept = {{"diary.unreadable.1", sealedWith(another, 500)},
                     {"diary.unreadable.2", sealedWith(configuration, 400)},
                     {"diary.replaced.3", sealedWith(configuration, 300)},
                     {"diary.unreadable.4", sealedWith(configuration, 200)}};
    saves = SaveGame::For<Diary>(configuration, storage);
    const auto keptPages = [&](std::string why) {
        // Stays empty until the callback comes, which tells an empty list of records from no
        // answer.
        std::optional<std::string> pages;
        saves->StartLoadKeptRecords<Diary>(why, [&](std::vector<std::shared_ptr<Diary>> records) {
            pages.emplace();
            for (const std::shared_ptr<Diary>& record : records) {
                *pages += fmt::format("{} ", record->page);
            }
        });
        static_cast<void>(engine.RunUntil([&] { return pages.has_value(); }));
        return pages.value_or("none");
    };
    // Newest first: number 4 holds 200 and number 2 holds 400. Number 1 is left out because its
    // key does not fit, number 3 because its reason differs.
    EXPECT_EQ(keptPages("unreadable"), "200 400 ");
    EXPECT_EQ(keptPages("replaced"), "300 ");

    for (int page = 1; page <= 4; ++page) {
        SaveNow(engine, *saves, Page(page));
        SaveLoadOutcome outcome;
        saves->StartKeepAside("test", KeepIn(outcome));
        EXPECT_EQ(AwaitOutcome(engine, outcome), success);
    }
    std::string names;
    for (const KeptCopy& copy : storage->kept) {
        names += copy.name + " ";
    }
    // Four copies and four new ones make eight, so three must go: 2, 3 and 4. The predicate
    // protects none here, so number 1 stays just because it cannot be read.
    EXPECT_EQ(names, "diary.unreadable.1 diary.test.5 diary.test.6 diary.test.7 diary.test.8 ")
        << "the copy of another key stays";
}

TEST(SaveErrorToken, FallsBackToTheName) {
    // This result has a token of its own; the next has none and gives the name of its enumerator.
    EXPECT_EQ(SaveGame::GetErrorToken(errorFileWriteExist), "save_file_not_found");
    EXPECT_EQ(SaveGame::GetErrorToken(errorFileNotFound), "errorFileNotFound");
}

}  // namespace
}  // namespace tsr
