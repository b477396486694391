#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/singleton/SingletonMono.h"
#include "platform/reflect/Value.h"

namespace Zarn {

/// The event bus: listeners register under a text key, and whoever raises the key calls them all, at once.
class NotifyObserver final : public SingletonMono<NotifyObserver> {
public:
    using Listener = Callback<void(const Values&)>;

    static inline const std::string Notify_First_Connect_Success = "Notify_First_Connect_Success";
    static inline const std::string Notify_Anew_Connect_Success = "Notify_Anew_Connect_Success";
    static inline const std::string Notify_Net_Wait_Mask_Show = "Notify_Net_Wait_Mask_Show";
    static inline const std::string Notify_Net_Wait_Mask_Hide = "Notify_Net_Wait_Mask_Hide";

    /// The click-sound hook that buttons call: (audio id, parameter).
    Callback<void(int, const std::optional<std::string>&)> OnClickButton;

    /// A listener is held once per key; registering it again moves it behind the others.
    void registerObserver(const std::string& notifyKeyword, const Listener& call);
    void unregisterObserver(const std::string& notifyKeyword, const Listener& call);
    void cleanObserver(const std::string& notifyKeyword) { m_dicObserver.erase(notifyKeyword); }
    void cleanAllObserver() { m_dicObserver.clear(); }
    /// Calls the listeners as they stand now. One that throws ends the notification, and the error reaches the caller.
    void Notify(const std::string& notifyKeyword, const Values& loadDatas = {});

    static void Describe(TypeBuilder<NotifyObserver>& type);

private:
    std::map<std::string, Event<const Values&>> m_dicObserver;
};

}  // namespace Zarn
