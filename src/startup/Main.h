#pragma once

#include "core/Shell.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Where the app begins: the one component of the first scene. Before its first frame it reads the endpoints, starts
/// the managers and opens the start-up screen, which takes over. A bad "VersionConfig" stops all of that.
class Main : public Component {
public:
    bool m_skipGuide = false;
    /// Shows the health advice for a few seconds first, and the age tip on the start-up screen.
    bool m_healthAdvice = false;

    /// The app's identifier contains ".test", or it runs in an editor.
    static bool isTest() { return s_isTest; }
    static bool skipGuide() { return s_skipGuide; }
    static bool healthAdvice() { return s_healthAdvice; }

    static void Describe(TypeBuilder<Main>& type);

private:
    void OnFirstFrame() override;
    static void InitUrl();
    void Begin();

    static inline bool s_isTest = false;
    static inline bool s_skipGuide = false;
    static inline bool s_healthAdvice = false;
};

}  // namespace Zarn
