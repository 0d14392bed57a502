#pragma once

#include "game/utilities/SingletonMB.h"

#include <cstdint>
#include <vector>

namespace OrvanePackages::Tech::Times {

class Timer;

// The time package's manager: steps the registered timers once per physics step and keeps the
// session counters (days played, sessions today, sessions in all) in the binary preferences.
// Not the game's slow-motion manager of the same short name.
class TimeManager : public OrvanePackages::Tech::SingletonMB<TimeManager> {
public:
    static constexpr const char* c_LastDayKey = "TimeManager_LastDay";
    static constexpr const char* c_DayCountKey = "TimeManager_DayCount";
    static constexpr const char* c_DailySessionCountKey = "TimeManager_DailySessionCount";
    static constexpr const char* c_SessionCountKey = "TimeManager_SessionCount";

    // Registration takes effect at the next physics step; a timer is registered at most once.
    void AddTimer(Timer& _timer);
    void RemoveTimer(Timer& _timer);
    bool IsRegistered(const Timer& _timer) const;

    int32_t DayCount() const;
    int32_t DailySessionCount() const;
    int32_t SessionCount() const;
    void IncreaseDayCount();
    void ResetValues();

    // Counts this start as a session, opening a new day when the stored one is not today.
    // `today` is a date in OLE automation form (days since 1899-12-30, local time).
    static void CountSession(double today);
    static double Today();

    // The manager that is awake, or null: timers register with it without a scene search.
    static TimeManager* Live() { return s_Live; }

    // A timer going away: removed from every list at once (immediately) or at the next step.
    static void Forget(Timer& timer, bool deferred = false);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroySpecific() override;

private:
    std::vector<Timer*> m_Timers;
    std::vector<Timer*> m_ToAdd;
    std::vector<Timer*> m_ToRemove;
    bool m_Stepping = false;
    bool m_HasHoles = false;
    static inline TimeManager* s_Live = nullptr;
};

} // namespace OrvanePackages::Tech::Times
