#include "engine/core/NotificationCenter.h"

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

#include <algorithm>

namespace eng {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(void* target, const std::string& name, Callback callback) {
    // A target observes a name once: a second registration would call it twice per post.
    if (target) {
        for (const auto& observer : _observers)
            if (observer->target == target && observer->name == name) return;
    }
    _observers.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    auto gone = [&](const std::shared_ptr<Observer>& observer) {
        if (observer->target != target || observer->name != name) return false;
        observer->removed = true; // a post in progress skips it
        return true;
    };
    _observers.erase(std::remove_if(_observers.begin(), _observers.end(), gone), _observers.end());
}

int NotificationCenter::removeAllObservers(void* target) {
    auto gone = [&](const std::shared_ptr<Observer>& observer) {
        if (observer->target != target) return false;
        observer->removed = true;
        return true;
    };
    auto first = std::remove_if(_observers.begin(), _observers.end(), gone);
    int count = static_cast<int>(_observers.end() - first);
    _observers.erase(first, _observers.end());
    return count;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    RefPtr<Ref> keep(object); // an observer may drop the last other reference
    // Observers added during the post hear the next one; removed ones are skipped.
    std::vector<std::shared_ptr<Observer>> called;
    for (const auto& observer : _observers)
        if (observer->name == name) called.push_back(observer);
    for (const auto& observer : called)
        if (!observer->removed && observer->callback) observer->callback(object);
}

} // namespace eng
