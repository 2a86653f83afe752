#include "engine/files/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <deque>
#include <future>
#include <mutex>
#include <system_error>

#include "engine/routines/workers.h"

namespace tsr::engine {
namespace {

// An open file, closed when this goes.
class Descriptor {
public:
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) {
            close(number);
        }
    }

    const int number;
};

Failure Failed(std::string_view verb, const Path& path, std::error_code error = {errno, std::generic_category()}) {
    return {fmt::format("Could not {} '{}': {}", verb, path.string(), error.message())};
}

Failure NotAFile(const Path& path) {
    return {fmt::format("'{}' is not a file", path.string())};
}

template <class Buffer>
Result<Buffer> ReadInto(const Path& path) {
    // Without waiting: a pipe in the file's place would hold the reader until something writes to it.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status;
    if (file.number < 0 || fstat(file.number, &status) != 0) {
        return Failed("read", path);
    }
    if (!S_ISREG(status.st_mode)) {
        return NotAFile(path);
    }
    // One byte to spare, so that meeting the end needs no larger buffer.
    Buffer content(static_cast<size_t>(status.st_size) + 1, 0);
    size_t size = 0;
    while (const ssize_t count = read(file.number, content.data() + size, content.size() - size)) {
        if (count < 0 && errno != EINTR) {
            return Failed("read", path);
        }
        size += count < 0 ? 0 : static_cast<size_t>(count);
        if (size == content.size()) {
            content.resize(size * 2);
        }
    }
    content.resize(size);
    return content;
}

bool WriteAll(const Descriptor& file, ByteView content) {
    while (!content.empty()) {
        const ssize_t count = write(file.number, content.data(), content.size());
        if (count < 0 && errno != EINTR) {
            return false;
        }
        content = content.subspan(count < 0 ? 0 : static_cast<size_t>(count));
    }
    return true;
}

// The background jobs in the order asked. Whichever thread needs one of them done runs those ahead of it too.
class JobQueue {
public:
    static JobQueue& Get() {
        static JobQueue& queue = *new JobQueue;  // Outlives the pool threads.
        return queue;
    }

    template <class Work, class T = std::invoke_result_t<Work>>
    Future<T> Add(Work work) {
        std::packaged_task<T()> task(std::move(work));
        std::future<T> outcome = task.get_future();
        const std::scoped_lock lock(listLock);
        jobs.emplace_back(std::move(task));
        return RunOnWorker([this, ticket = ++added, outcome = std::move(outcome)]() mutable {
            RunThrough(ticket);
            return outcome.get();
        });
    }

    void RunAll() { RunThrough(added); }

private:
    void RunThrough(uint64_t ticket) {
        const std::scoped_lock lock(runLock);
        for (; finished < ticket; ++finished) {
            TakeNext()();
        }
    }

    std::packaged_task<void()> TakeNext() {
        const std::scoped_lock lock(listLock);
        std::packaged_task<void()> job = std::move(jobs.front());
        jobs.pop_front();
        return job;
    }

    std::mutex listLock;
    std::deque<std::packaged_task<void()>> jobs;
    uint64_t added = 0;  // Main thread only.

    std::mutex runLock;
    uint64_t finished = 0;
};

void ThrowIfFailed(const Result<>& result) {
    if (!result) {
        throw std::runtime_error(result.Error());
    }
}

}  // namespace

Result<Bytes> Files::Read(const Path& path) {
    return ReadInto<Bytes>(path);
}

Result<std::string> Files::ReadText(const Path& path) {
    return ReadInto<std::string>(path);
}

Result<> Files::Write(const Path& path, ByteView content) {
    const Path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Failed("write", path, error);
    }
    // A pipe, a folder or a link that leads nowhere may be what the player meant to keep there.
    if (Files::IsSomethingElse(path)) {
        return NotAFile(path);
    }

    // The draft's name is fixed, so that one left by a crash goes with the next write; the lock keeps two apart.
    const Path draft = folder / ("." + path.filename().string() + ".draft");
    static std::array<std::mutex, 16> draftLocks;
    const std::scoped_lock lock(draftLocks[hash_value(path.filename()) % draftLocks.size()]);
    unlink(draft.c_str());
    const Descriptor file(open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (file.number < 0) {
        return Failed("write", path);
    }
    if (!WriteAll(file, content) || fsync(file.number) != 0 || rename(draft.c_str(), path.c_str()) != 0) {
        const Failure failure = Failed("write", path);
        unlink(draft.c_str());
        return failure;
    }

    // The new name lasts only once the folder is on disk too. Not every file system offers that.
    const Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    fsync(directory.number);
    return {};
}

Result<> Files::Remove(const Path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    return error ? Result<>(Failed("remove", path, error)) : Result<>();
}

bool Files::Exists(const Path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool Files::IsSomethingElse(const Path& path) {
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found) {
        return false;
    }
    return !std::filesystem::is_regular_file(path, error);
}

bool Files::IsDraft(const Path& path) {
    return path.extension() == ".draft" && path.filename().string().starts_with('.');
}

Future<Bytes> Files::ReadAsync(Path path) {
    return JobQueue::Get().Add([path = std::move(path)] {
        Result<Bytes> content = Read(path);
        ThrowIfFailed(content);
        return std::move(*content);
    });
}

Future<> Files::WriteAsync(Path path, Bytes content) {
    return JobQueue::Get().Add(
        [path = std::move(path), content = std::move(content)] { ThrowIfFailed(Write(path, content)); });
}

Future<> Files::RemoveAsync(Path path) {
    return JobQueue::Get().Add([path = std::move(path)] { ThrowIfFailed(Remove(path)); });
}

void Files::Flush() {
    JobQueue::Get().RunAll();
}

}  // namespace tsr::engine
