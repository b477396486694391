#include "core/NotifyObserver.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void NotifyObserver::registerObserver(const std::string& notifyKeyword, const Listener& call) {
    auto& listeners = m_dicObserver[notifyKeyword];
    listeners.Remove(call);
    listeners.Add(call);
}

void NotifyObserver::unregisterObserver(const std::string& notifyKeyword, const Listener& call) {
    const auto entry = m_dicObserver.find(notifyKeyword);
    if (entry != m_dicObserver.end()) entry->second.Remove(call);
}

void NotifyObserver::Notify(const std::string& notifyKeyword, const Values& loadDatas) {
    const auto entry = m_dicObserver.find(notifyKeyword);
    if (entry != m_dicObserver.end()) entry->second(loadDatas);
}

void NotifyObserver::Describe(TypeBuilder<NotifyObserver>& type) {
    DescribeSingleton(type)
        .Field("OnClickButton", &NotifyObserver::OnClickButton)
        .Method("registerObserver", &NotifyObserver::registerObserver)
        .Method("unregisterObserver", &NotifyObserver::unregisterObserver)
        .Method("cleanObserver", &NotifyObserver::cleanObserver)
        .Method("cleanAllObserver", &NotifyObserver::cleanAllObserver);
    type.Method("Notify",
                [](NotifyObserver& self, const std::string& key, const std::optional<Values>& loadDatas) {
                    self.Notify(key, loadDatas.value_or(Values()));
                })
        .Variadic();
    for (const std::string* key : {&Notify_First_Connect_Success, &Notify_Anew_Connect_Success,
                                   &Notify_Net_Wait_Mask_Show, &Notify_Net_Wait_Mask_Hide}) {
        type.StaticField(*key, key);
    }
}

}  // namespace Zarn
