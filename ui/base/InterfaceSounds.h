#pragma once
// Caelix::UI::InterfaceSounds: the one door from the widgets to the sound
// effects. The widgets ask for a sound by kind, priority and caller; the
// audio code installs `player` when it starts. Until then (and in tests
// that install nothing) the widgets are silent. Main thread only.

namespace Caelix::UI {

class InterfaceSounds {
public:
    enum class Sound { ButtonOver, ButtonOut, ButtonClick, ButtonClickDisabled, WindowOpen, WindowClose, Notification };

    static constexpr int kPriorityButtonOut = 10;
    static constexpr int kPriorityButtonOver = 11;
    static constexpr int kPriorityButtonClickDisabled = 20;
    static constexpr int kPriorityButtonClick = 21;
    static constexpr int kPriorityWindowClose = 30;
    static constexpr int kPriorityWindowOpen = 31;
    static constexpr int kPriorityNotification = 40;

    using Player = void (*)(Sound sound, int priority, const void* caller);
    static inline Player player = nullptr;

    static void Play(Sound sound, int priority, const void* caller)
    {
        if (player) player(sound, priority, caller);
    }
};

}  // namespace Caelix::UI
