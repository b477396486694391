#pragma once

namespace Zarn {

/// Command numbers that script code names.
enum class MainNet {
    GetRoleRq = 1001,
    GetRoleRs = 1002,
    CreateRoleRq = 1003,
    CreateRoleRs = 1004,
    LoginRoleRq = 1005,
    LoginRoleRs = 1006,
    GetSystemRq = 1007,
    GetSystemRs = 1008,
    RoleUpgradeLevelRs = 1017,
    GetBagItemRq = 1050,
    GetBagItemRs = 1051,
};

/// The debug commands, each followed by its reply.
namespace GmCommand {

inline constexpr int kRun = 1009;
inline constexpr int kRunReply = 1010;
inline constexpr int kList = 1011;
inline constexpr int kListReply = 1012;

}  // namespace GmCommand
}  // namespace Zarn
