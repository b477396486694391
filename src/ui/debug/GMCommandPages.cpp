/*
 * Fills two pages of the debug panel: one with a command input, command buttons, switches and rate
 * choices, the other with slots for commands that the user keeps. `InitDefault` must come before
 * the command list arrives, because `ShowCommands` clones the button and uses the panel and input
 * found there. The list is requested by `RefreshCMDBtn`. Both pages send through `SendOnClick`,
 * which takes the text from an input at the time of the click.
 */
#include "ui/debug/GMCommandPages.h"

#include "content/config/ConfigMgr.h"
#include "core/tools/Tools.h"
#include "net/protocol/Protos.h"
#include "platform/base/text/Strings.h"
#include "platform/canvas/controls/Button.h"
#include "platform/canvas/controls/DropDown.h"
#include "platform/canvas/controls/Toggle.h"
#include "platform/device/Preferences.h"
#include "platform/scene/loop/App.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {
namespace {

// The position is the option's index in the drop-down: option 1 means 45.
constexpr std::array kRates{60, 45, 30};
constexpr std::size_t kItemNameWord = 2;
constexpr int kLabelField = 2;

// Lets the user type a name where the command needs an id. If "sword" has the id 1001, "add item
// sword 5" becomes "add item 1001 5", as the name is word 2 counted from zero. An unknown name
// gives 0 and leaves the text alone.
void ReplaceItemName(InputField& input) {
    // The words are views into this string, so it must stay alive and unchanged while they are
    // used.
    const std::string text = input.text();
    const std::vector<std::string_view> words = Strings::Split(text, ' ');
    if (!Strings::Contains(text, "add item ") || words.size() <= kItemNameWord || words[kItemNameWord].empty()) return;
    const std::string name(words[kItemNameWord]);
    const std::uint32_t id = ConfigMgr::Inst().L_item()->GetIdByName(name);
    if (id != 0) input.set_text(Strings::Replace(text, name, std::to_string(id)));
}

void SendOnClick(Button& button, const Ref<InputField>& input) {
    button.onClick.Add([input] {
        // Runs before the request is built, so the field shows the id and the command carries it.
        ReplaceItemName(*input);
        Protos::Main::GmRq request;
        request.set_cmd("@cmd " + input->text());
        const std::string bytes = request.SerializeAsString();
        NetworkManager::Inst().SendNetData(GmCommand::kRun, "GmRq", Bytes(bytes.begin(), bytes.end()),
                                           GmCommand::kRunReply, [](const MNet::Payload&) {});
    });
}

void TieToPreference(Toggle& toggle, const std::string& key) {
    // Set silently and before the handler is added, so showing the stored value does not write it
    // back. Any value but 1 shows as off.
    toggle.SetIsOnSilently(Preferences::GetInt(key) == 1);
    toggle.onValueChanged.Add([key](bool on) { Preferences::SetInt(key, on ? 1 : 0); });
}

void OfferRates(DropDown& choice, void (*apply)(int perSecond)) {
    // Options left from the scene would shift the indices against `kRates`.
    choice.ClearOptions();
    for (const int rate : kRates) choice.AddOptions({std::to_string(rate)});
    choice.onValueChanged.Add([apply](int option) { apply(kRates[CheckIndex(option, kRates.size())]); });
}

}  // namespace

void GMCommandPages::InitDefault(const Ref<SceneObject>& panel) {
    m_panel = panel;
    m_cmdBtn = Tools::FindSceneObject(panel, "CMDBtn");
    // Kept as a hidden template; `AddCommandButton` activates each copy.
    m_cmdBtn->SetActive(false);
    m_input = Tools::FindComponent<InputField>(panel, "InputField");
    SendOnClick(*Tools::FindComponent<Button>(panel, "SendBtn"), m_input);

    TieToPreference(*Tools::FindComponent<Toggle>(panel, "PosShowToggle"), "SHOW_GROUND_POS");
    TieToPreference(*Tools::FindComponent<Toggle>(panel, "AllAttShowToggle"), "SHOW_ALL_ATTR");
    OfferRates(*Tools::FindComponent<DropDown>(panel, "FrameRateDropdown"),
               [](int rate) { App::targetFrameRate = rate; });
    // The engine takes a step length, not a rate: 60 becomes about 0.0167 seconds.
    OfferRates(*Tools::FindComponent<DropDown>(panel, "FiexdRateDropdown"),
               [](int rate) { Time::set_fixedDeltaTime(1.0f / static_cast<float>(rate)); });
}

void GMCommandPages::InitCustom(const Node& slots) {
    // Every child must have an "InputField" and a "SendBtn" child with those components, since the
    // results are used without a test.
    for (int index = 0; index < slots.childCount(); ++index) {
        const Node& slot = *slots.GetChild(index);
        const Ref<InputField> input = slot.Find("InputField")->GetComponent<InputField>();
        // Saved text belongs to a position, so reordering the slots gives them each other's
        // commands.
        const std::string key = "GMCustomValueXXXXX" + std::to_string(index);
        // A slot with nothing stored starts with the built-in command of the same index. With
        // three of those, slot 3 starts empty.
        input->set_text(Preferences::GetString(key, index < std::ssize(SpeedGmCmds) ? SpeedGmCmds[index] : ""));
        input->onEndEdit.Add([key](const std::string& text) { Preferences::SetString(key, text); });
        SendOnClick(*slot.Find("SendBtn")->GetComponent<Button>(), input);
    }
}

void GMCommandPages::RefreshCMDBtn() {
    NetworkManager::Inst().SendNetData(GmCommand::kList, "GmListRq", {}, GmCommand::kListReply,
                                       {this, &GMCommandPages::ShowCommands});
}

void GMCommandPages::ShowCommands(const MNet::Payload& reply) {
    // The session manager has reported a failed reply already, and the next opening asks again.
    if (!reply) return;
    Protos::Main::GmListRs list;
    if (!list.ParseFromString(std::string(AsText(*reply))))
        throw FormatError("The list of debug commands cannot be read.");

    // Every opening before the first reply has asked, so there may be several.
    for (const Ref<SceneObject>& button : std::exchange(m_commandButtons, {})) Object::DestroyImmediate(button);
    for (const std::string_view line : Strings::Split(list.gmlist(), '\n')) {
        // A line break at the end of the list leaves an empty last piece.
        if (line.empty()) continue;
        const std::vector<std::string_view> fields = Strings::Split(line, '\t');
        // Fields are separated by tabs: the first is the command and the third is the label. The
        // strings are copied because the views point into the reply's text.
        AddCommandButton(std::string(fields.front()), std::string(fields[CheckIndex(kLabelField, fields.size())]));
    }
    // Reached only once the whole list is shown, so an exception on the way leaves the flag as it
    // was.
    m_hasCommandList = true;
}

void GMCommandPages::AddCommandButton(std::string command, std::string label) {
    const Ref<SceneObject> button = Object::Instantiate(m_cmdBtn, Tools::FindTransform(m_panel, "DefaultContent"));
    m_commandButtons.push_back(button);
    button->SetActive(true);
    const std::vector<Ref<CanvasText>> texts = button->GetComponentsInChildren<CanvasText>();
    texts[CheckIndex(0, texts.size())]->set_text(std::move(label));
    // A click only puts the command into the input, where it can be edited; the send button sends
    // it.
    button->GetComponent<Button>()->onClick.Add(
        [input = m_input, command = std::move(command)] { input->set_text(command); });
}

}  // namespace Zarn
