// Chat messages as other players write them and the chat service hands them on: a poll's reply, a history, and the
// packed form that a message travels in. The first byte chooses which reads the rest.
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "alliance/chat/chat_message.h"
#include "engine/json/json.h"
#include "engine/scene/engine.h"
#include "engine/text/encoding.h"
#include "fuzz/fuzz_support.h"
#include "net/chat_pubnub.h"

using namespace tsr;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    engine::Engine::Start({.virtualClock = true, .seed = 1});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Choice input(data, size);
    switch (input.which % 3) {
        case 0: {
            try {
                Subscriber::GetJsonData(input.rest);
            } catch (const std::exception&) {
                // The poll backs off, as for any reply that it cannot read.
            }
            break;
        }
        case 1: {
            // A message that does not read fails the whole list, which the poll and the history take as unreadable.
            // Each message read is one that packs and reads back the same.
            std::optional<std::vector<ChatMessage>> list;
            try {
                list = ChatMessage::ListFromStringifiedData(input.rest);
            } catch (const std::exception&) {
                break;
            }
            for (const ChatMessage& message : list.value_or(std::vector<ChatMessage>())) {
                const std::optional<engine::Json> packed = engine::Json::TryParse(PercentDecode(message.Pack()));
                if (!packed || !(ChatMessage::FromJson(*packed).ToJson() == message.ToJson())) {
                    __builtin_trap();
                }
            }
            break;
        }
        default: ChatMessage::ToReadable(input.rest);
    }
    return 0;
}
