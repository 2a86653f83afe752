#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "support/engine/test_engine.h"

namespace tsr {

// The words that a test's components and routines have written, separated by spaces.
class Trace {
public:
    void Add(const std::string& word) { text += text.empty() ? word : " " + word; }
    std::string Take() { return std::exchange(text, {}); }

private:
    std::string text;
};

// Writes "<object>.<hook>" for every hook, then runs what the test has set for that hook.
class Probe : public Component {
public:
    explicit Probe(Trace* trace, int order = 0) : trace(trace), order(order) {}

    std::map<std::string, std::function<void()>> on;

private:
    void Note(const std::string& hook) {
        trace->Add(Name() + "." + hook);
        if (on.contains(hook)) {
            on[hook]();
        }
    }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnQuit() override { Note("quit"); }
    int ExecutionOrder() const override { return order; }

    Trace* trace;
    int order;
};

class SceneTest : public testing::Test {
protected:
    // A probe on an inactive object, or on an active one under `parent`.
    Probe& Make(std::string name, const SceneItem* parent = nullptr, int order = 0) {
        SceneObject& object = parent ? SceneObject::Create(std::move(name), &parent->GetTransform())
                                     : SceneObject::CreateInactive(std::move(name));
        return object.AddComponent<Probe>(&trace, order);
    }

    // Activates the object, runs a frame and forgets the hooks so far.
    void Settle(const SceneItem& item) {
        item.Object().SetActive(true);
        engine.Step();
        trace.Take();
    }

    std::string Frame() {
        engine.Step();
        return trace.Take();
    }

    Trace trace;
    TestEngine engine;
};

}  // namespace tsr
