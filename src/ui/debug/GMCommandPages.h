#pragma once

#include <string>
#include <vector>

#include "net/NetworkManager.h"
#include "platform/canvas/controls/InputField.h"

namespace Zarn {

/// The debug panel's two pages that send commands to the game server: the default page, with its switches and the
/// server's list of commands, and the page of command slots. The panel owns it. Main thread only.
class GMCommandPages : public Tracked {
public:
    /// What the slots hold until they are edited.
    static inline std::vector<std::string> SpeedGmCmds{
        "create monster 3 3 11060 5 1", "add item2 59991,1;59992,1;59993,1;59994,1", "add attr 103,100000;403,100000",
        "add attr 1302,80", "add attr 501,100"};

    void InitDefault(const Ref<SceneObject>& panel);
    /// Each child of `slots` is one slot.
    static void InitCustom(const Node& slots);

    /// Asks the server for its commands, and makes a button for each.
    void RefreshCMDBtn();
    bool hasCommandList() const { return m_hasCommandList; }

private:
    void ShowCommands(const MNet::Payload& reply);
    void AddCommandButton(std::string command, std::string label);

    Ref<SceneObject> m_panel;
    Ref<SceneObject> m_cmdBtn;
    Ref<InputField> m_input;
    std::vector<Ref<SceneObject>> m_commandButtons;
    bool m_hasCommandList = false;
};

}  // namespace Zarn
