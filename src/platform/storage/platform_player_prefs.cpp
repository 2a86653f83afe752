/*
 * Keeps integers, floats and texts in three maps in memory and moves them to and from one binary
 * file. Load puts a new data object in place when it completes, the getters and setters work on
 * that object alone, and Save queues a request that shares it. The load and save requests open the
 * container when they start, not when they are made. They advance through the store's own
 * scheduler, so Update has to keep being called, and data is null until a first Load has
 * completed.
 */
#include "platform/storage/platform_player_prefs.h"

#include <bit>

#include "core/io/byte_order.h"
#include "platform/sdk/platform.h"
#include "platform/settings/platform_settings.h"
#include "platform/storage/storage_container.h"

namespace tsr::sdk {
namespace {

using BinaryReaderExtension::ReadBytesRequired;
using BinaryReaderExtension::ReadUInt32;

// Lower bound for the padded size in Serialize. It is a power of two itself, so file sizes remain
// powers of two.
constexpr size_t kSmallestFile = 256;

void WriteInt(Bytes& file, int value) {
    file.resize(file.size() + sizeof value);
    // Count is taken after the resize, so taking off the four bytes gives the old end: a file of
    // 10 bytes grows to 14 and the value starts at offset 10.
    ByteExtension::WriteU32LE(file, Count(file) - sizeof value, value);
}

// A text follows its length, which takes seven bits to a byte, lowest first.
void WriteString(Bytes& file, const std::string& text) {
    size_t length = text.size();
    for (; length >= 0x80; length >>= 7) {
        // The stored byte keeps the low eight bits, and its top bit says that more follow. A
        // length of 300 is written as 0xAC and then 0x02.
        file.push_back(length | 0x80);
    }
    file.push_back(length);
    file.insert(file.end(), text.begin(), text.end());
}

std::string ReadString(ByteView& stream) {
    size_t length = 0;
    // The shifts are 0, 7, 14, 21 and 28, so a length takes at most five bytes, and a fifth that
    // still announces another ends in the exception. The bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
    for (int shift = 0; shift < 32; shift += 7) {
        const uint8_t byte = ReadBytesRequired(stream, 1)[0];
        length |= size_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) {
            return std::string(AsText(ReadBytesRequired(stream, length)));
        }
    }
    throw std::runtime_error("The preferences file holds an impossible length.");
}

int ReadCount(ByteView& stream) {
    const int count = ReadUInt32(stream);
    // A stored value above the range of int turns negative and is refused. An entry takes more
    // than one byte, so a count above the bytes that are left cannot be true: 100 entries with 60
    // bytes to go throws before any loop starts.
    if (count < 0 || count > Count(stream)) {
        throw std::runtime_error("The preferences file holds an impossible count.");
    }
    return count;
}

std::shared_ptr<IStorageContainer> OpenContainer(const ContainerID& id) {
    if (!Platform::SDK()) {
        throw std::runtime_error("Platform is not initialized!");
    }
    return Platform::SDK()->Storage(id);
}

// Reads and decodes the file.
class PlayerPrefsLoadRequest final : public AsyncRequestOf<std::shared_ptr<PlayerPrefsSaveData>> {
public:
    PlayerPrefsLoadRequest(ContainerID container, std::string filename)
        : container(std::move(container)), filename(std::move(filename)) {}

private:
    void OnStarted() override { read = OpenContainer(container)->LoadBytes(filename); }
    void OnUpdate() override {
        if (read->Failed()) {
            Fail(read->Error());
        } else if (read->Succeeded()) {
            // Decoding comes before Success, so a damaged file that makes Deserialize throw is
            // never reported as loaded.
            Success(std::make_shared<PlayerPrefsSaveData>(PlayerPrefsSaveData::Deserialize(read->Result())));
        }
    }

    ContainerID container;
    std::string filename;
    LoadRequestPtr read;
};

// Writes the values as they are when its turn comes.
class PlayerPrefsSaveRequest final : public AsyncRequest {
public:
    PlayerPrefsSaveRequest(ContainerID container, std::string filename, std::shared_ptr<PlayerPrefsSaveData> data)
        : container(std::move(container)), filename(std::move(filename)), data(std::move(data)) {}

private:
    void OnStarted() override {
        const auto storage = OpenContainer(container);
        // The pointer was copied when the save was asked for, so it is null if no Load had
        // completed by then, even if one has since.
        if (!data) {
            Fail("Data was never loaded!");
            return;
        }
        write = storage->SaveBytes(filename, data->Serialize());
        // The outcome of the write is passed on by this callback, which is why the class has no
        // OnUpdate to poll it.
        write->WhenCompleted({this, [this] { write->Succeeded() ? Success() : Fail(write->Error()); }});
    }

    ContainerID container;
    std::string filename;
    std::shared_ptr<PlayerPrefsSaveData> data;
    RequestPtr write;
};

}  // namespace

Bytes PlayerPrefsSaveData::Serialize() const {
    Bytes file;
    // The three counts come first because nothing else marks where a map ends. Deserialize must
    // read the counts and maps in this same order, and it stops after the last text, so the
    // padding is never looked at.
    WriteInt(file, savedInt.Count());
    WriteInt(file, savedFloat.Count());
    WriteInt(file, savedString.Count());
    for (const auto& [key, value] : savedInt) {
        WriteString(file, key);
        WriteInt(file, value);
    }
    for (const auto& [key, value] : savedFloat) {
        WriteString(file, key);
        // The bit pattern is stored instead of a rounded number, so a float comes back exactly as
        // it was.
        WriteInt(file, std::bit_cast<int>(value));
    }
    for (const auto& [key, value] : savedString) {
        WriteString(file, key);
        WriteString(file, value);
    }
    // An empty store has 12 bytes of counts and is padded to 256, and 300 bytes are padded to 512.
    file.resize(std::max(kSmallestFile, std::bit_ceil(file.size())));
    return file;
}

PlayerPrefsSaveData PlayerPrefsSaveData::Deserialize(ByteView bytes) {
    const int ints = ReadCount(bytes);
    const int floats = ReadCount(bytes);
    const int strings = ReadCount(bytes);
    PlayerPrefsSaveData data;
    for (int i = 0; i < ints; ++i) {
        const std::string key = ReadString(bytes);
        data.savedInt.Set(key, ReadUInt32(bytes));
    }
    for (int i = 0; i < floats; ++i) {
        const std::string key = ReadString(bytes);
        data.savedFloat.Set(key, std::bit_cast<float>(ReadUInt32(bytes)));
    }
    for (int i = 0; i < strings; ++i) {
        // The key is read in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated. Two reads within one call could take the value before the key.
        const std::string key = ReadString(bytes);
        data.savedString.Set(key, ReadString(bytes));
    }
    return data;
}

void PlatformPlayerPrefs::RegisterSelf() {
    Platform::RegisterPlayerPrefsType(
        {ReadableName(typeid(PlatformPlayerPrefs)),
         []() -> std::shared_ptr<IPlatformPlayerPrefs> { return std::make_shared<PlatformPlayerPrefs>(); }});
}

RequestPtr PlatformPlayerPrefs::Load(const ContainerID& newContainer, const std::string& newFilename) {
    // Both are remembered because Save writes to the place that was last loaded.
    container = newContainer;
    filename = newFilename;
    // Has to come before the new load is scheduled, or the load would be aborted along with the
    // older requests.
    scheduler.AbortAll();
    const auto load = std::make_shared<PlayerPrefsLoadRequest>(container, filename);
    // Runs after a failure too, so data is set in both cases. Until then the getters still see the
    // earlier values, if there are any.
    return scheduler.Schedule(load->ContinueWith([this, load](AsyncRequest&) {
        if (load->Succeeded()) {
            data = load->Result();
        } else {
            Log::Warning("Loading player prefs failed, using default data");
            data = std::make_shared<PlayerPrefsSaveData>();
        }
    }));
}

RequestPtr PlatformPlayerPrefs::Save() {
    RequestPtr save = std::make_shared<PlayerPrefsSaveRequest>(container, filename, data);
    IPlatformSDK* backEnd = Platform::SDK();
    if (backEnd && backEnd->AreFeaturesSupported(PlatformFeature::StorageMetadata)) {
        // The settings are needed only on this branch, so Initialize must have been called before
        // a Save on a back end with metadata. The empty date makes SetMetadata fill in the time of
        // this call.
        const PlatformPlayerPrefsSettings& caption = Deref(settings).playerPrefs;
        save = save->Continue(backEnd->Storage(container)->SetMetadata(caption.PlayerPrefsImage(),
                                                                       caption.playerPrefsTitle, {}, {}, 0, {}));
    }
    return scheduler.Schedule(save);
}

RequestPtr PlatformPlayerPrefs::DeleteAll() {
    // Empties the shared object in place, so saves that are already queued will write the empty
    // maps as well.
    Deref(data) = {};
    return Save();
}

void PlatformPlayerPrefs::DeleteKey(const std::string& key) {
    PlayerPrefsSaveData& maps = Deref(data);
    maps.savedInt.Remove(key);
    maps.savedFloat.Remove(key);
    maps.savedString.Remove(key);
}

bool PlatformPlayerPrefs::HasKey(const std::string& key) const {
    const PlayerPrefsSaveData& maps = Deref(data);
    return maps.savedFloat.Contains(key) || maps.savedInt.Contains(key) || maps.savedString.Contains(key);
}

int PlatformPlayerPrefs::GetInt(const std::string& key, int fallback) const {
    // Only the integer map is searched. After SetFloat("volume", 1), GetInt("volume", 5) returns
    // 5, although HasKey is true.
    return Deref(data).savedInt.GetOr(key, fallback);
}

float PlatformPlayerPrefs::GetFloat(const std::string& key, float fallback) const {
    return Deref(data).savedFloat.GetOr(key, fallback);
}

std::string PlatformPlayerPrefs::GetString(const std::string& key, const std::string& fallback) const {
    return Deref(data).savedString.GetOr(key, fallback);
}

}  // namespace tsr::sdk
