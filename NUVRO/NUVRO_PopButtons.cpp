/*
 * Runs a choice menu on two parallel lists: the same index holds the button that shows a choice as
 * current and the one that pops out in the row. A press on the current button passes through
 * onActivePressed to showPopButtons or hidePopButtons. A pick passes through onPopPicked, which
 * looks up the index, has makeCurrent swap the current button, cross-fades the two and closes the
 * row. The action tag kPopActionTag serves as the lock: while a pop button carries it, showing,
 * hiding and picking are ignored.
 */
#include "NUVRO/NUVRO_PopButtons.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "engine/actions/Actions.h"

#include <algorithm>

namespace {
constexpr float kPopStagger = 0.1f;
constexpr float kPopOutSeconds = 0.3f;
constexpr float kPopInSeconds = 0.2f;
constexpr float kPopPeriod = 0.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr int kFadeActionTag = 1345124;

// The shared tag makes a new fade replace the one still running on the node. A leftover fade-out
// would end in Hide and blank a button that had become current again.
void runFade(eng::Node* node, eng::FiniteTimeAction* fade) {
    node->stopAllActionsByTag(kFadeActionTag);
    fade->setTag(kFadeActionTag);
    node->runAction(fade);
}

void playPop() {
    NUVRO_AudioEngine::sharedInstance()->playEffect(NUVRO_PopButtons::kSoundPop);
}
} // namespace

NUVRO_PopButtons* NUVRO_PopButtons::create() {
    return eng::createAutoreleased<NUVRO_PopButtons>();
}

NUVRO_Button* NUVRO_PopButtons::addButton(const std::string& file, const std::string& secondFile,
                                          const std::string& sound, int tag) {
    return addButton(file, secondFile, file, secondFile, sound, tag);
}

NUVRO_Button* NUVRO_PopButtons::addButton(const std::string& activeFile,
                                          const std::string& activeSecond,
                                          const std::string& popFile, const std::string& popSecond,
                                          const std::string& sound, int tag) {
    // An empty popSecond makes popFile serve as both pictures of the pop button.
    NUVRO_Button* pop =
        NUVRO_Button::create(popFile, popSecond.empty() ? popFile : popSecond, sound);
    NUVRO_Button* active = NUVRO_Button::create(activeFile, activeSecond, sound);
    // Tested before anything is stored, so a picture that fails to load leaves both lists
    // unchanged and their indices aligned.
    if (!pop || !active) return nullptr;
    pop->setSelectorRelease(this, &NUVRO_PopButtons::onPopPicked);
    pop->setAnchorPoint({0.5f, 0.5f});
    // Scale 0 is the pulled-in state; showPopButtons grows the button to 1.
    pop->setScale(0);
    pop->setTag(tag);
    pop->setNoSound(true);
    active->setSelectorRelease(this, &NUVRO_PopButtons::onActivePressed);
    active->setAnchorPoint({0.5f, 0.5f});
    active->setVisible(false);
    active->setTag(tag);
    active->setNoSound(true);
    // The first choice added becomes the current one and gives the menu its content size, from
    // which layout takes the centre. Later choices stay hidden until picked.
    if (!_current) {
        _current = active;
        active->setVisible(true);
        setContentSize(active->getContentSize());
    }
    addChild(active);
    addChild(pop);
    _activeButtons.emplace_back(active);
    _popButtons.emplace_back(pop);
    // Off the stage the placing is left to onEnter, which lays out whatever has been added by
    // then.
    if (isRunning()) layout();
    return pop;
}

NUVRO_Button* NUVRO_PopButtons::getButton(int tag) const {
    for (const auto& pop : _popButtons)
        if (pop->getTag() == tag) return pop;
    return nullptr;
}

// Compares by identity, not by tag. As the lists run in parallel, an index found in one is valid
// in the other.
int NUVRO_PopButtons::indexOf(const std::vector<eng::RefPtr<NUVRO_Button>>& list,
                              eng::Ref* button) const {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == button) return static_cast<int>(i);
    return -1;
}

// Removes the first choice with the tag; later duplicates stay.
void NUVRO_PopButtons::removeButton(int tag) {
    for (std::size_t i = 0; i < _popButtons.size(); ++i) {
        if (_popButtons[i]->getTag() != tag) continue;
        // Must be read before the erase, because _current is a plain pointer and the list's
        // reference to that button goes away below.
        const bool wasCurrent = _activeButtons[i].get() == _current;
        _popButtons[i]->removeFromParent();
        _activeButtons[i]->removeFromParent();
        _popButtons.erase(_popButtons.begin() + static_cast<std::ptrdiff_t>(i));
        _activeButtons.erase(_activeButtons.begin() + static_cast<std::ptrdiff_t>(i));
        if (wasCurrent) {
            // The menu keeps showing a choice: the first one left, if any.
            _current = _activeButtons.empty() ? nullptr : _activeButtons.front().get();
            if (_current) {
                _current->setVisible(true);
                _current->setOpacity(255);
            }
        }
        break;
    }
    layout();
}

// --- Layout -----------------------------------------------------------------------

void NUVRO_PopButtons::onEnter() {
    eng::Node::onEnter();
    layout();
}

// Spaces the whole row by the current button's box. With a 100 by 80 button and a spacing of 2,
// the gap to the left is 2, so the pop buttons sit 102 and 204 from the centre; upwards it is 1.6,
// giving 81.6 and 163.2. A changed direction or padding shows only at the next layout.
void NUVRO_PopButtons::layout() {
    if (!_current) return;
    const eng::Rect box = _current->getBoundingBox();
    const float w = box.size.width, h = box.size.height;
    const bool across = _direction == DIRECTION_LEFT || _direction == DIRECTION_RIGHT;
    const float gap = _spacing / 100.0f * (across ? w : h);
    const eng::Size size = getContentSize();
    const eng::Vec2 centre{size.width * 0.5f, size.height * 0.5f};
    for (const auto& active : _activeButtons)
        active->setPosition(centre);
    for (std::size_t i = 0; i < _popButtons.size(); ++i) {
        const float steps = static_cast<float>(i + 1);
        eng::Vec2 offset;
        switch (_direction) {
        case DIRECTION_DOWN:
            offset = {0, -steps * (h + gap)};
            break;
        case DIRECTION_LEFT:
            offset = {-steps * (w + gap), 0};
            break;
        case DIRECTION_RIGHT:
            offset = {steps * (w + gap), 0};
            break;
        // Up, and also any number outside the enum, since setDirection takes a plain int.
        default:
            offset = {0, steps * (h + gap)};
            break;
        }
        _popButtons[i]->setPosition(centre + offset);
    }
}

// --- Showing and hiding -----------------------------------------------------------

bool NUVRO_PopButtons::isAnimating() const {
    return std::any_of(_popButtons.begin(), _popButtons.end(), [](const auto& pop) {
        return pop->getActionByTag(kPopActionTag) != nullptr;
    });
}

void NUVRO_PopButtons::showPopButtons() {
    if (isAnimating()) return;
    // Called before the flag changes, so getMenuVisible still answers false inside this callback.
    _onDisplayed(_current);
    _menuVisible = true;
    for (std::size_t i = 0; i < _popButtons.size(); ++i) {
        // Button i waits i times 0.1 s: the third starts at 0.2 s and reaches full size at 0.5 s.
        // The tag sits on the whole sequence, so a button still waiting counts as animating too.
        eng::Action* pop = eng::Sequence::create(
            eng::DelayTime::create(kPopStagger * static_cast<float>(i)),
            eng::CallFunc::create(playPop),
            eng::EaseElasticOut::create(eng::ScaleTo::create(kPopOutSeconds, 1.0f), kPopPeriod));
        pop->setTag(kPopActionTag);
        _popButtons[i]->runAction(pop);
    }
}

void NUVRO_PopButtons::hidePopButtons() {
    if (isAnimating()) return;
    _onHidden(_current);
    _menuVisible = false;
    for (const auto& button : _popButtons) {
        eng::Action* back =
            eng::EaseElasticIn::create(eng::ScaleTo::create(kPopInSeconds, 0.0f), kPopPeriod);
        back->setTag(kPopActionTag);
        button->runAction(back);
    }
    // One sound for the whole row, as the buttons go back together instead of in turn.
    playPop();
}

// --- Choosing ---------------------------------------------------------------------

void NUVRO_PopButtons::onActivePressed(eng::Ref*) {
    if (!_enabled) return;
    if (_menuVisible)
        hidePopButtons();
    else
        showPopButtons();
}

// The index must come from indexOf and be 0 or more. _current is set whenever the lists hold a
// choice, so previous is not null here.
NUVRO_Button* NUVRO_PopButtons::makeCurrent(int index) {
    NUVRO_Button* next = _activeButtons[static_cast<std::size_t>(index)];
    NUVRO_Button* previous = _current;
    if (next == previous) return nullptr;
    next->setVisible(true);
    // With the old button at priority 5, the new one gets 5 and the old one 4, so they differ
    // while both are visible during the fade.
    const int priority = previous->getPriorityTouch();
    next->updatePriorityTouch(priority);
    previous->updatePriorityTouch(priority - 1);
    _current = next;
    return previous;
}

void NUVRO_PopButtons::onPopPicked(eng::Ref* sender) {
    if (!_enabled || isAnimating()) return;
    const int index = indexOf(_popButtons, sender);
    if (index < 0) return;
    // Picking the choice that is already current skips the fades and the change callback but still
    // closes the row.
    if (NUVRO_Button* previous = makeCurrent(index)) {
        _current->setOpacity(0);
        runFade(_current, eng::FadeIn::create(kFadeSeconds));
        // The old choice fades away and then stops taking touches.
        runFade(previous,
                eng::Sequence::create(eng::FadeOut::create(kFadeSeconds), eng::Hide::create()));
        _onChange(_current);
    }
    hidePopButtons();
}

// Expects a button of the pop list; an active button or a stranger gives -1 and changes nothing.
void NUVRO_PopButtons::setActiveButton(NUVRO_Button* popButton) {
    const int index = indexOf(_popButtons, popButton);
    if (index < 0) return;
    if (NUVRO_Button* previous = makeCurrent(index)) {
        // Both fades are stopped first, or they would go on changing the opacity and visibility
        // set here.
        _current->stopAllActionsByTag(kFadeActionTag);
        _current->setOpacity(255);
        previous->stopAllActionsByTag(kFadeActionTag);
        previous->setVisible(false);
    }
}
