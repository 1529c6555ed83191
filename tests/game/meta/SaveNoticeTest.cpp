// The waiting screen's notice that progress cannot be saved: drawn exactly while the settings are
// kept in memory only, whatever made them so, and gone with the waiting screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/store/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/DialogManager.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/support/WeaponRecords.h"

namespace {

class SaveNoticeTest : public testing_support::UiTestWorld {
 protected:
  ~SaveNoticeTest() override { testing_support::ResetRunBonuses(); }

  bool NoticeDrawn() {
    engine::ScreenRect r;
    return engine::UiRects::ScreenRectOf(Get("SaveNotice"), r);
  }
};

TEST_F(SaveNoticeTest, TheWaitingScreenSaysSoExactlyWhileProgressCannotBeSaved) {
  struct Case {
    const char* name;
    bool memoryFromTheStart;  // a save that cannot be written, a second copy, no folder
    bool diskFillsInTheFirstScene;
    bool shown;
  };
  const Case cases[] = {
      {"a save being written", false, false, false},
      {"settings kept in memory from the start", true, false, true},
      {"a disk that filled during the last run", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto saving = std::make_unique<testing_support::SavingStore>();
    testing_support::SavingStore& save = *saving;
    if (c.memoryFromTheStart)
      engine::InstallSettings(engine::MakeMemorySettings());
    else
      engine::InstallSettings(std::move(saving));
    Load("MainScene");
    Frame();
    if (c.diskFillsInTheFirstScene) {
      EXPECT_FALSE(NoticeDrawn()) << "not before it happened";
      save.StopSaving();
      Load("MainScene");  // the next run's waiting screen
      Frame();
    }
    Frame();
    EXPECT_EQ(NoticeDrawn(), c.shown);
    EXPECT_EQ(Get("SaveNotice")
                  .GetBehaviour<engine::Text>()
                  ->text.rfind("진행 상황을 저장할 수 없습니다", 0),
              0u);
    if (!c.shown) continue;
    game::DialogManager::Instance().StartGame();
    Frame();
    EXPECT_FALSE(NoticeDrawn()) << "it goes with the waiting screen";
  }
}

}  // namespace
