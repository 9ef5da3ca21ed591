#pragma once
// Named notifications with an optional object. Observers are keyed by target
// and name; adding or removing observers while posting is safe.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Ref;

class NotificationCenter {
  public:
    using Callback = std::function<void(Ref* object)>;
    static NotificationCenter& getInstance();

    void addObserver(void* target, const std::string& name, Callback callback);
    void removeObserver(void* target, const std::string& name);
    /// Removes every observation of target; returns how many went.
    int removeAllObservers(void* target);
    /// Calls every observer of name, in the order they were added.
    void postNotification(const std::string& name, Ref* object = nullptr);
    std::size_t observerCount() const { return _observers.size(); }

  private:
    struct Observer {
        void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> _observers;
};

} // namespace eng
