/*
 * Steps registered timers at the physics rate and keeps day and session counters in the
 * preferences. Awake makes this instance the live one and counts the session; timers then enter
 * and leave through AddTimer, RemoveTimer and Forget. Changes wait in two queues that FixedUpdate
 * merges into m_Timers before it walks the list, so timer callbacks may start or stop timers
 * freely. The lists hold plain pointers that the manager does not own, so a timer must leave them
 * before its memory goes.
 */
#include "game/shop/TimeManager.h"

#include "engine/core/Time.h"
#include "engine/storage/BinaryPrefs.h"
#include "game/shop/Timer.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace OrvanePackages::Tech::Times {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the last months of the previous year, which puts the leap day
    // at the year's end.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
    // negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: April is month 1 here, so 1 April gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1899-12-30 the era is 4, yoe 299, doy 304 and doe 109511, which gives 584388 + 109511 -
    // 719468 = -25569.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

const int64_t kOleEpoch = DaysFromCivil(1899, 12, 30);

// The calendar day of an OLE date (whole days since its epoch); dates cannot be NaN here.
int64_t CalendarDay(double oleDate) {
    return static_cast<int64_t>(std::floor(oleDate));
}

} // namespace

// Noon on 1970-01-02 local time gives 1 + 25569 whole days and a fraction of 0.5, so 25570.5.
double TimeManager::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int64_t days =
        DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                      static_cast<unsigned>(local.tm_mday)) -
        kOleEpoch;
    const double dayFraction =
        (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0;
    return static_cast<double>(days) + dayFraction;
}

void TimeManager::CountSession(double today) {
    using engine::BinaryPrefs;
    const double last = BinaryPrefs::GetDouble(c_LastDayKey, 0.0);
    // A stored date that is no number (a hand-edited store) counts as none.
    const bool known = last != 0.0 && std::isfinite(last);
    // Any difference in the day opens a new one, so a clock set back counts as well. The stored
    // date is that of the day's first session, since the other branch leaves it alone.
    if (!known || CalendarDay(last) != CalendarDay(today)) {
        BinaryPrefs::SetDouble(c_LastDayKey, today);
        BinaryPrefs::SetInt(c_DayCountKey, BinaryPrefs::GetInt(c_DayCountKey, 0) + 1);
        BinaryPrefs::SetInt(c_DailySessionCountKey, 1);
    } else {
        BinaryPrefs::SetInt(c_DailySessionCountKey,
                            BinaryPrefs::GetInt(c_DailySessionCountKey, 0) + 1);
    }
    BinaryPrefs::SetInt(c_SessionCountKey, BinaryPrefs::GetInt(c_SessionCountKey, 0) + 1);
}

int32_t TimeManager::DayCount() const {
    return engine::BinaryPrefs::GetInt(c_DayCountKey, 0);
}
int32_t TimeManager::DailySessionCount() const {
    return engine::BinaryPrefs::GetInt(c_DailySessionCountKey, 0);
}
int32_t TimeManager::SessionCount() const {
    return engine::BinaryPrefs::GetInt(c_SessionCountKey, 0);
}

// Leaves the stored date alone, so the next session on another day still adds its own day.
void TimeManager::IncreaseDayCount() {
    engine::BinaryPrefs::SetInt(c_DayCountKey, DayCount() + 1);
}

// Leaves the state of a very first session: another start today makes the daily count 2 and keeps
// the day count at 1.
void TimeManager::ResetValues() {
    engine::BinaryPrefs::SetDouble(c_LastDayKey, Today());
    engine::BinaryPrefs::SetInt(c_DayCountKey, 1);
    engine::BinaryPrefs::SetInt(c_DailySessionCountKey, 1);
    engine::BinaryPrefs::SetInt(c_SessionCountKey, 1);
}

void TimeManager::Awake() {
    s_Live = this;
    engine::DontDestroyOnLoad(gameObject());
    CountSession(Today());
}

void TimeManager::OnDestroySpecific() {
    // Reset raises no event and does not touch the lists, so walking m_Timers here is sound.
    for (Timer* timer : m_Timers)
        if (timer) timer->Reset();
    // Another instance may have become the live one meanwhile; its registration must survive.
    if (s_Live == this) s_Live = nullptr;
}

void TimeManager::AddTimer(Timer& _timer) {
    s_Live = this;
    // A running timer that is started again has just queued its own removal. Cancelling that keeps
    // it in m_Timers, and the check below then avoids a second entry.
    std::erase(m_ToRemove, &_timer);
    if (IsRegistered(_timer)) return;
    m_ToAdd.push_back(&_timer);
}

void TimeManager::RemoveTimer(Timer& _timer) {
    // A timer still waiting to be added just leaves the queue; one already in m_Timers is queued
    // for removal, once.
    std::erase(m_ToAdd, &_timer);
    if (std::find(m_Timers.begin(), m_Timers.end(), &_timer) != m_Timers.end() &&
        std::find(m_ToRemove.begin(), m_ToRemove.end(), &_timer) == m_ToRemove.end())
        m_ToRemove.push_back(&_timer);
}

bool TimeManager::IsRegistered(const Timer& _timer) const {
    auto has = [&](const std::vector<Timer*>& list) {
        return std::find(list.begin(), list.end(), &_timer) != list.end();
    };
    // Answers for the state after the next merge: a timer queued for removal no longer counts, one
    // queued for adding does.
    return (has(m_Timers) && !has(m_ToRemove)) || has(m_ToAdd);
}

void TimeManager::Forget(Timer& timer, bool deferred) {
    TimeManager* manager = s_Live;
    if (!manager) return;
    // The deferred way keeps the pointer in m_Timers until the next step, so it suits a timer that
    // lives on. A destructor needs the immediate way.
    if (deferred) {
        manager->RemoveTimer(timer);
        return;
    }
    std::erase(manager->m_ToAdd, &timer);
    std::erase(manager->m_ToRemove, &timer);
    if (manager->m_Stepping) {
        // The step walks the list by index: leave a hole that the next step compacts.
        std::replace(manager->m_Timers.begin(), manager->m_Timers.end(), &timer,
                     static_cast<Timer*>(nullptr));
        manager->m_HasHoles = true;
    } else {
        std::erase(manager->m_Timers, &timer);
    }
}

void TimeManager::FixedUpdate() {
    if (m_HasHoles) {
        // Holes go first, while no walk is under way and entries can shift without one being
        // skipped.
        std::erase(m_Timers, nullptr);
        m_HasHoles = false;
    }
    if (!m_ToAdd.empty()) {
        for (Timer* timer : m_ToAdd)
            if (std::find(m_Timers.begin(), m_Timers.end(), timer) == m_Timers.end())
                m_Timers.push_back(timer);
        m_ToAdd.clear();
    }
    if (!m_ToRemove.empty()) {
        for (Timer* timer : m_ToRemove)
            std::erase(m_Timers, timer);
        m_ToRemove.clear();
    }
    m_Stepping = true;
    const float step = engine::Time::fixedDeltaTime;
    // Timers added during the step wait in m_ToAdd, so the list keeps its length.
    for (size_t i = 0; i < m_Timers.size(); ++i)
        if (Timer* timer = m_Timers[i]) timer->Update(step);
    m_Stepping = false;
}

} // namespace OrvanePackages::Tech::Times
