#include "game/hud/UI_EnemyKillCount.h"

#include <fmt/format.h>

#include "engine/loop/Time.h"
#include "engine/ui/Text.h"
#include "game/meta/PlayerMetaData.h"

namespace game {
namespace {

// Writes the formatted words only when they changed: the counter and the clock change a few
// times a second, and a frame that formats nothing new allocates nothing.
template <class... Args>
void Show(const engine::Ref<engine::Text>& widget, fmt::format_string<Args...> format,
          Args&&... args) {
  engine::Text* text = widget.Get();
  if (!text) return;
  fmt::basic_memory_buffer<char, 64> words;
  fmt::format_to(std::back_inserter(words), format, std::forward<Args>(args)...);
  const std::string_view shown(words.data(), words.size());
  if (text->text != shown) text->text.assign(shown);
}

}  // namespace

void UI_EnemyKillCount::Describe(engine::KindBuilder<UI_EnemyKillCount>& kind) {
  kind.Field("EnemyKillCount", &UI_EnemyKillCount::EnemyKillCount)
      .Field("TimerText", &UI_EnemyKillCount::TimerText);
}

void UI_EnemyKillCount::OnFrame() {
  Show(EnemyKillCount, "{0} / {1}", PlayerMetaData::EnemiesKilled, PlayerMetaData::BossSpawnCount);
  Timer();
}

void UI_EnemyKillCount::Timer() {
  second += engine::Time::DeltaTime();
  if (static_cast<int>(second) >= 60) {
    second = 0;
    minute += 1;
  }
  Show(TimerText, "{0:02}:{1:02}", minute, static_cast<int>(second));
}

}  // namespace game
