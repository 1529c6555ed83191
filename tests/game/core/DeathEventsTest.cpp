// A death's answers: every one is in its slot, and they are told in the written order whatever
// the order their files filled the slots in.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/core/DeathEvents.h"

namespace {

using game::DeathListener;

constexpr size_t kSlots = static_cast<size_t>(DeathListener::kCount);

TEST(DeathEventsTest, EveryAnswerFillsItsSlot) {
  for (size_t i = 0; i < kSlots; ++i)
    EXPECT_NE(game::DeathHandlerIn(static_cast<DeathListener>(i)), nullptr) << "slot " << i;
}

std::vector<size_t> heard;
template <size_t I>
void Record(game::Death&) {
  heard.push_back(I);
}

template <size_t... I>
constexpr std::array<game::DeathHandler, kSlots> Recorders(std::index_sequence<I...>) {
  return {&Record<I>...};
}

TEST(DeathEventsTest, AnswersAreToldInTheWrittenOrderWhateverTheOrderTheyListened) {
  std::array<game::DeathHandler, kSlots> saved{};
  for (size_t i = 0; i < kSlots; ++i)
    saved[i] = game::DeathHandlerIn(static_cast<DeathListener>(i));
  const auto recorders = Recorders(std::make_index_sequence<kSlots>());
  for (size_t i = kSlots; i-- > 0;)
    game::ListenToDeaths(static_cast<DeathListener>(i), recorders[i]);
  // A slot filled twice keeps the last: the pool return heard twice would enqueue a foe twice.
  game::ListenToDeaths(DeathListener::PoolReturn, recorders[0]);
  game::ListenToDeaths(DeathListener::PoolReturn,
                       recorders[static_cast<size_t>(DeathListener::PoolReturn)]);

  engine::SceneObject object;
  game::Death death{object, "Enemy", {1, 2}, 10};
  heard.clear();
  game::AnnounceDeath(death);
  for (size_t i = 0; i < kSlots; ++i) game::ListenToDeaths(static_cast<DeathListener>(i), saved[i]);

  std::vector<size_t> written(kSlots);
  for (size_t i = 0; i < kSlots; ++i) written[i] = i;
  EXPECT_EQ(heard, written);
}

}  // namespace
