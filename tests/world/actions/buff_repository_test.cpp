/*
 * These tests feed hand-made buff records to CDataRepository::UpdateFromServer and check the three
 * places where a buff shows: the repository's entries, the timers in CTimerManager and the icons
 * on the bar. A recording bar stands in for the real window and a settable calendar clock for the
 * real time. Repository, timers, bar pointer and clock are shared by the whole process, so the
 * fixture resets them before and after its tests. The two TimerManager tests at the end use the
 * timer classes directly.
 */
#include "world/actions/buff_repository.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/character/bars/buff_icons_gump.h"
#include "world/actions/timers.h"

namespace {

// A buff bar that records what the repository asks of it and keeps its icons by gump id.
class RecordingBar : public BuffIconBar {
public:
    // Duplicates are not filtered, so a repository that added an icon twice would show up in the
    // size of icons.
    void AddIcon(const BuffIconRecord& icon, int32_t flag) override {
        calls.push_back("add " + std::to_string(icon.gumpId) + " " + std::to_string(flag));
        icons.push_back(icon);
    }
    void RemoveIcon(const BuffIconRecord& icon) override {
        calls.push_back("remove " + std::to_string(icon.gumpId));
        std::erase_if(icons, [&](const BuffIconRecord& i) { return i.gumpId == icon.gumpId; });
    }
    // Queries are not logged, so the expected call lists hold only requests that change or redraw
    // the bar.
    bool HasIcon(const BuffIconRecord& icon) const override {
        return std::any_of(icons.begin(), icons.end(),
                           [&](const BuffIconRecord& i) { return i.gumpId == icon.gumpId; });
    }
    // The whole record is replaced, which lets a test see a changed timerId after an update. The
    // call is logged even when no icon matches.
    void UpdateIcon(const BuffIconRecord& icon) override {
        calls.push_back("update " + std::to_string(icon.gumpId));
        for (BuffIconRecord& i : icons) {
            if (i.gumpId == icon.gumpId) {
                i = icon;
            }
        }
    }
    void ClearIcons() override {
        calls.push_back("clear");
        icons.clear();
    }
    void BeginUpdate() override { calls.push_back("begin"); }
    void EndUpdate() override { calls.push_back("end"); }
    void Redraw() override { calls.push_back("redraw"); }

    std::vector<std::string> calls;
    std::vector<BuffIconRecord> icons;
};

CBuffRecord Buff(uint16_t type, uint16_t duration, uint16_t number = 7) {
    CBuffRecord r;
    r.type = type;
    r.duration = duration;
    r.number = number;
    r.titleCliloc = 1075655;
    r.descriptionCliloc = 1075656;
    r.arguments[0] = u'x';
    return r;
}

class BuffRepository : public ::testing::Test {
protected:
    // The log is emptied last, so whatever attaching the bar may have asked of it does not count
    // in a test.
    void SetUp() override {
        SetTimerCalendarClock([this] { return now; });
        CTimerManager::Reset();
        CDataRepository::Clear();
        SetBuffIconBar(&bar);
        bar.calls.clear();
    }
    // The bar pointer and the clock's captured this both refer to the fixture, so they must be
    // dropped before it is destroyed.
    void TearDown() override {
        SetBuffIconBar(nullptr);
        CDataRepository::Clear();
        CTimerManager::Reset();
        SetTimerCalendarClock(nullptr);
    }
    // Moves the clock and runs a timer check at the same moment, then reads the time left. The
    // check changes the timers, so the order and spacing of calls matter to later results.
    double LeftAt(int64_t t, int32_t type) {
        now = t;
        CTimerManager::CheckTimers(t);
        return CTimerManager::GetTimeLeft(CTimerManager::FindByMasterId(type));
    }

    int64_t now = 1'000'000;
    RecordingBar bar;
};

TEST_F(BuffRepository, ATimedBuffCountsDownInStepsOfFiveSecondsAndStopsAtZero) {
    // The last two arguments choose the operation: 0, 1 adds or refreshes a buff, and 1, 0 removes
    // it in the removal test.
    CDataRepository::UpdateFromServer(Buff(1001, 30), 0, 1);
    ASSERT_EQ(bar.icons.size(), 1u);
    EXPECT_EQ(bar.icons[0].gumpId, 30028);
    EXPECT_EQ(bar.icons[0].timerId, 0);
    EXPECT_EQ(bar.icons[0].masterId, 1001);
    EXPECT_EQ(bar.icons[0].firstText[0], 0xFFFF);
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"add 30028 0", "redraw"}));
    const int64_t t = now;
    EXPECT_EQ(LeftAt(t + 4, 1001), 30);
    // A check counts only from five seconds after the last count, but then takes off the full gap:
    // 30 - 5 = 25 here, nothing at t + 7, and 25 - 7 = 18 at t + 12.
    EXPECT_EQ(LeftAt(t + 5, 1001), 25);
    EXPECT_EQ(LeftAt(t + 7, 1001), 25) << "less than 5 s since the last check";
    EXPECT_EQ(LeftAt(t + 12, 1001), 18);
    EXPECT_EQ(LeftAt(t + 31, 1001), 0);
    EXPECT_EQ(LeftAt(t + 40, 1001), 0);
    EXPECT_TRUE(CTimerManager::DoesTimerExist(1001)) << "an expired timer stays";
}

TEST_F(BuffRepository, ACalendarClockThatMovesBackKeepsTheTimeLeftWithinTheLength) {
    const int64_t t = now;
    CDataRepository::UpdateFromServer(Buff(1002, 30), 0, 1);
    EXPECT_EQ(LeftAt(t - 3600, 1002), 30);
    // A restart after a check, then the clock set back before the restart but five seconds
    // past that check: the time left would run past the length without the clamp.
    EXPECT_EQ(LeftAt(t + 10, 1002), 20);
    // Unclamped, 60 seconds started at t + 20 and read at t + 15 would give 65.
    now = t + 20;
    CDataRepository::UpdateFromServer(Buff(1002, 60), 0, 1);
    EXPECT_EQ(LeftAt(t + 15, 1002), 60);
}

TEST_F(BuffRepository, ReAddingRestartsTheSameTimerAndUpdatesTheIcon) {
    CDataRepository::UpdateFromServer(Buff(1045, 30), 0, 1);
    const int64_t t = now;
    EXPECT_EQ(LeftAt(t + 10, 1045), 20);
    now = t + 10;
    // The timer keeps its id 0 and starts again from this moment, so 60 seconds from t + 10 leave
    // 50 at t + 20.
    CDataRepository::UpdateFromServer(Buff(1045, 60), 0, 1);
    EXPECT_EQ(CTimerManager::FindByMasterId(1045), 0);
    EXPECT_EQ(LeftAt(t + 20, 1045), 50);
    EXPECT_EQ(bar.icons.size(), 1u);
    // The first update logged an add and a redraw at 0 and 1, so index 2 is the second update's
    // first request.
    EXPECT_EQ(bar.calls[2], "update 30012");
    EXPECT_EQ(CDataRepository::Entries().size(), 1u);
    EXPECT_EQ(CDataRepository::Entries()[0].duration, 60);
}

TEST_F(BuffRepository, DurationZeroDropsTheTimerButKeepsTheIcon) {
    CDataRepository::UpdateFromServer(Buff(1014, 30), 0, 1);
    // The icon's timerId becomes -1, the same value that FindByMasterId gives when there is no
    // timer.
    CDataRepository::UpdateFromServer(Buff(1014, 0), 0, 1);
    EXPECT_FALSE(CTimerManager::DoesTimerExist(1014));
    EXPECT_EQ(bar.icons.size(), 1u);
    EXPECT_EQ(bar.icons[0].timerId, -1);
}

TEST_F(BuffRepository, RemovalTakesIconEntryAndTimer) {
    // One buff has a timer and the other has none, so both ways of removal are run.
    CDataRepository::UpdateFromServer(Buff(1005, 30), 0, 1);
    CDataRepository::UpdateFromServer(Buff(1006, 0), 0, 1);
    CDataRepository::UpdateFromServer(Buff(1005, 0), 1, 0);
    CDataRepository::UpdateFromServer(Buff(1006, 0), 1, 0);  // no timer: only logged
    EXPECT_TRUE(bar.icons.empty());
    EXPECT_TRUE(CDataRepository::Entries().empty());
    EXPECT_FALSE(CTimerManager::DoesTimerExist(1005));
}

TEST_F(BuffRepository, TypesOutsideTheShownRangeAreIgnored) {
    for (uint16_t type : {1000, 1049, 0, 65535}) {
        CDataRepository::UpdateFromServer(Buff(type, 30), 0, 1);
    }
    EXPECT_TRUE(bar.calls.empty());
    EXPECT_TRUE(CDataRepository::Entries().empty());
    EXPECT_EQ(CTimerManager::FindByMasterId(1000), -1);
}

TEST_F(BuffRepository, TheIconIsLookedUpByComponentThenSubTypeThenType) {
    // The three fields lead to different art, so the gump id tells which one was used: component
    // 1010 gives 30029, subType 1020 gives 30036 and type 1001 gives 30028.
    CBuffRecord byComponent = Buff(1001, 0);
    byComponent.component = 1010;
    byComponent.subType = 1020;
    CBuffRecord bySubType = Buff(1002, 0);
    bySubType.subType = 1020;
    CBuffRecord noArt = Buff(1003, 30);
    // A component that is set but has no art does not fall back to the type. The 30 second
    // duration makes the missing timer meaningful.
    noArt.component = 5;
    for (const CBuffRecord& r : {byComponent, bySubType, noArt}) {
        CDataRepository::UpdateFromServer(r, 0, 1);
    }
    ASSERT_EQ(bar.icons.size(), 2u);
    EXPECT_EQ(bar.icons[0].gumpId, 30029);
    EXPECT_EQ(bar.icons[1].gumpId, 30036);
    EXPECT_FALSE(CTimerManager::DoesTimerExist(1003)) << "no art, no timer";
    EXPECT_EQ(CDataRepository::Entries().size(), 3u) << "the entry is kept all the same";
}

TEST_F(BuffRepository, AReopenedBarFindsItsTimersByBuffType) {
    // The number 99 differs from the type 1007, so the masterId check below shows that the type is
    // the key.
    CDataRepository::UpdateFromServer(Buff(1007, 30, 99), 0, 1);
    CDataRepository::UpdateFromServer(Buff(1008, 0, 98), 0, 1);
    bar.calls.clear();
    // Refilling passes flag 1 where a live add passes 0, and wraps all adds in one begin and end
    // with a single redraw.
    CDataRepository::ApplyToBuffIcons();
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"clear", "begin", "add 30033 1", "add 30038 1",
                                                   "end", "redraw"}));
    ASSERT_EQ(bar.icons.size(), 2u);
    EXPECT_EQ(bar.icons[0].masterId, 1007);
    EXPECT_NE(CTimerManager::FindByMasterId(bar.icons[0].masterId), -1);
}

TEST_F(BuffRepository, TimersOutliveLogoutAndAreFoundAgain) {
    CDataRepository::UpdateFromServer(Buff(1009, 30), 0, 1);
    CDataRepository::Clear();
    EXPECT_TRUE(bar.icons.empty());
    EXPECT_TRUE(CDataRepository::Entries().empty());
    SetBuffIconBar(nullptr);
    CDataRepository::UpdateFromServer(Buff(1009, 40), 0, 1);  // no bar: entry and timer only
    // Id 0 shows that the old timer was restarted, since a newly added one would have got id 1.
    EXPECT_EQ(CTimerManager::FindByMasterId(1009), 0);
    EXPECT_EQ(CDataRepository::Entries().size(), 1u);
}

TEST(TimerManager, IdsAreNeverReused) {
    CTimerManager::Reset();
    // The two pairs of add and remove use up ids 0 and 1, so the third timer gets 2 although none
    // is left.
    CTimerManager::RemoveTimer(CTimerManager::AddTimer(CTimer(1, 10, 1)));
    CTimerManager::RemoveTimer(CTimerManager::AddTimer(CTimer(1, 10, 2)));
    EXPECT_EQ(CTimerManager::AddTimer(CTimer(1, 10, 3)), 2);
    EXPECT_EQ(CTimerManager::GetTimeLeft(0), 0) << "a removed timer has nothing left";
    CTimerManager::RestartTimer(7, 5);  // no such timer
    CTimerManager::Reset();
}

TEST(TimerManager, TimerTypesDecideHowOftenTheyCount) {
    int64_t now = 100;
    SetTimerCalendarClock([&] { return now; });
    // The first argument picks the counting rule: 0 counts at every check, even after three
    // seconds, and 2 does not count at all.
    CTimer always(0, 10, -1);
    CTimer never(2, 10, -1);
    // IsExpired does the counting from the time it is given, and GetTimeLeft then reads the
    // result, so the order of each pair matters.
    EXPECT_FALSE(always.IsExpired(103));
    EXPECT_EQ(always.GetTimeLeft(), 7);
    EXPECT_FALSE(never.IsExpired(200));
    EXPECT_EQ(never.GetTimeLeft(), 10);
    EXPECT_TRUE(always.IsExpired(111));
    EXPECT_EQ(always.GetTimeLeft(), 0);
    now = 111;
    always.Restart(4);
    EXPECT_FALSE(always.IsExpired(112));
    EXPECT_EQ(always.GetTimeLeft(), 3);
    const CTimer copy(always);
    EXPECT_EQ(copy.GetTimeLeft(), 4) << "a copy starts with its full length";
    // The clock holds a reference to the local now and must go before this function returns.
    SetTimerCalendarClock(nullptr);
}

}  // namespace
