/*
 * Runs the developer console as a stack of pages that leads from the home page through a category
 * to a command. The first Show collects the commands and builds the home page; opening something
 * pushes a page and going back pops it. Pages are kept in a map under the address of what they
 * show, and button handlers hold references into categories. That list must therefore stay
 * unchanged once it is filled, or keys and handlers would dangle.
 */
#include "devtools/console/debug_console.h"

#include "app/commands/debug_console_utility.h"
#include "core/controls/tsr_button.h"
#include "devtools/commands/game_commands.h"
#include "devtools/console/console_log.h"
#include "devtools/console/console_page.h"
#include "devtools/console/console_parameter.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_item.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(DebugConsole, Component) {
    TSR_FIELD(openButton);
    TSR_FIELD(backButton);
    TSR_FIELD(exitButton);
    TSR_FIELD(titleText);
    TSR_FIELD(subtitleText);
    TSR_FIELD(consoleRoot);
    TSR_FIELD(pagesRoot);
    TSR_FIELD(consoleWindowRect);
    TSR_FIELD(canvasGroup);
    TSR_FIELD(commandsView);
    TSR_FIELD(logView);
    TSR_FIELD(pageTemplate);
    TSR_FIELD(toggleBindingName);
    TSR_FIELD(homePage);
    TSR_METHOD(Show);
    TSR_METHOD(Hide);
    TSR_METHOD(OnBackClicked);
}

namespace {

constexpr char kConsoleTitle[] = "Developer console";
constexpr char kRunLabel[] = "Run";

}  // namespace

Ref<DebugConsole> DebugConsole::GetInstance() {
    // The search is repeated on each call until a console is found, then the result is reused.
    if (!instance) {
        instance = FindInScene<DebugConsole>();
    }
    return instance;
}

Rect DebugConsole::GetWorldRect(const Transform& rt) {
    const Rect local = rt.LocalRect();
    const Affine& toWorld = rt.LocalToWorld();
    // Maps two opposite corners, which describes the area as long as the transform only moves and
    // scales.
    return Rect::FromCorners(toWorld.Point(local.Min()), toWorld.Point(local.Max()));
}

bool DebugConsole::IsShowing() const {
    return consoleRoot && consoleRoot->ActiveSelf();
}

bool DebugConsole::ShowingLogs() const {
    return logView && logView->Object().ActiveSelf();
}

void DebugConsole::OnCreate() {
#if TSR_DEVELOPER
    // The command catalogue rides with the console, which developer builds make at start.
    if (!FindInScene<GameCommands>()) {
        Object().AddComponent<GameCommands>();
    }
#endif
}

void DebugConsole::OnDestroy() {
    // Another console that goes away must not clear the reference to the one in use.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

void DebugConsole::Show() {
    if (!kDeveloperBuild || !consoleRoot) {
        return;
    }
    if (!initialized) {
        initialized = true;
        // Has to be complete before the loop below, whose handlers capture its elements by
        // reference.
        categories = DebugConsoleUtility::FindComponentCommands();
        // The home page stands for no category or command, so the console's own address serves as
        // its key.
        homePage = &MakePage(this, kConsoleTitle);
        for (const CategoryInfo& category : categories) {
            DebugConsoleButton& button = homePage->AddButton(category.name, true);
            button.OnClick() += {&button, [this, &category] { OpenCategory(category); }};
        }
        pageStack = {homePage};
    }
    consoleRoot->SetActive(true);
    // The stack survives hiding, so the console reopens on the page where it was left.
    ShowPage(*pageStack.back());
}

void DebugConsole::Hide() {
    if (kDeveloperBuild && consoleRoot) {
        consoleRoot->SetActive(false);
    }
}

void DebugConsole::OnBindingDown(std::string_view bindingName) {
    if (bindingName != toggleBindingName) {
        return;
    }
    if (IsShowing()) {
        Hide();
    } else {
        Show();
    }
}

void DebugConsole::OnBackClicked() {
    // The home page is never popped. Back on it closes the console instead, which keeps
    // pageStack.back() valid for the next Show.
    if (pageStack.size() <= 1) {
        Hide();
        return;
    }
    pageStack.pop_back();
    ShowPage(*pageStack.back());
}

DebugConsolePage& DebugConsole::MakePage(const void* key, const std::string& title) {
    DebugConsolePage& page = Instantiate(*pageTemplate, pagesRoot);
    // The object's name doubles as the title that ShowPage displays.
    page.Object().SetName(title);
    pages[key] = &page;
    return page;
}

void DebugConsole::ShowPage(DebugConsolePage& shown) {
    // This pass is the one that activates, so the shown page must be on the stack before the call.
    // The pass over the map only hides, and catches pages that were popped but still exist.
    for (const Ref<DebugConsolePage>& page : pageStack) {
        if (page) {
            page->Object().SetActive(page.Get() == &shown);
        }
    }
    for (const auto& [key, page] : pages) {
        if (page && page.Get() != &shown) {
            page->Object().SetActive(false);
        }
    }
    titleText->SetText(shown.Object().Name());
    if (commandsView) {
        commandsView->SetNormalizedPosition({0, 1});
    }
}

void DebugConsole::OpenCategory(const CategoryInfo& category) {
    Ref<DebugConsolePage>& page = pages[&category];
    // A category's page is built on the first visit and then reused. Its buttons stay up to date
    // because they ask CanRun whenever they are enabled.
    if (!page) {
        page = &MakePage(&category, category.name);
        for (const CommandInfo& command : category.commands) {
            DebugConsoleButton& button = page->AddButton(command.name, true);
            // A command of a window that is not open cannot run.
            button.isInteractableGetter = [&command] { return command.CanRun(); };
            button.OnClick() += {&button, [this, &command] { OpenCommand(command); }};
        }
    }
    // Clears the result or error that an earlier command left.
    subtitleText->SetText("");
    pageStack.push_back(page);
    ShowPage(*page);
}

void DebugConsole::OpenCommand(const CommandInfo& command) {
    // A command's page is made each time, so that its choices are those of the moment.
    if (const Ref<DebugConsolePage> old = pages[&command]) {
        // Going back only pops the stack, so the map still holds this command's earlier page.
        // MakePage then puts the new one in its place.
        Destroy(&old->Object());
    }
    DebugConsolePage& page = MakePage(&command, command.name);
    std::vector<DebugConsoleParameter*> inputs;
    for (const CommandParameterInfo& parameter : command.parameters) {
        // A null is kept for a parameter that has no input, so positions match the command's
        // parameters. If the second of three cannot be entered, the list is input, null, input.
        inputs.push_back(page.AddParameter(parameter));
    }
    // Added after the inputs and without sorting, so it stays below them.
    DebugConsoleButton& run = page.AddButton(kRunLabel);
    // The input pointers are copied into the handler. They belong to the same page as the button
    // and go away with it.
    run.OnClick() += {&run, [this, &command, inputs] { Run(command, inputs); }};
    subtitleText->SetText("");
    pageStack.push_back(&page);
    ShowPage(page);
}

void DebugConsole::Run(const CommandInfo& command, const std::vector<DebugConsoleParameter*>& inputs) {
    // Asked again here, since the target may have gone after the button that led to this page was
    // enabled.
    if (!command.CanRun()) {
        subtitleText->SetText(command.name + ": nothing to run it on");
        return;
    }
    // A number too large for its parameter would otherwise run as 0, and be reported as run.
    for (const DebugConsoleParameter* input : inputs) {
        // Every input is checked before a value is read, and the first error ends the run with the
        // command untouched.
        if (const std::string error = input ? input->InputError() : std::string(); !error.empty()) {
            subtitleText->SetText(command.name + ": " + error);
            return;
        }
    }
    std::vector<CommandValue> values;
    for (const DebugConsoleParameter* input : inputs) {
        // An empty value fills the place of a missing input, so later values do not shift to the
        // wrong parameter.
        values.push_back(input ? input->GetValue() : CommandValue());
    }
    Log::Info("Console: {}", command.name);
    command.Invoke(values);
    subtitleText->SetText("Ran " + command.name);
    if (command.attribute.exitConsoleOnInvoke) {
        Hide();
    }
}

}  // namespace tsr
