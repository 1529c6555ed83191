/*
 * Turns a boss's death into a relic on the field, and a picked-up relic into a lasting change to
 * the weapons. The drop path draws a grade, clones that grade's template, stores grade and
 * coefficient on the clone and sends an arrow after it. The pick-up path draws a kind, reads the
 * stored grade back, changes the weapons, and then updates the record, the reveal and the hero's
 * figure. The two paths meet only in the Relic behaviour, so the grade must be written there
 * before the hero can touch it.
 */
#include "game/relics/RelicManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/DeathEvents.h"
#include "game/core/SceneRefs.h"
#include "game/core/Tags.h"
#include "game/relics/Relic.h"
#include "game/relics/UI_Relic.h"
#include "game/treasure/TreasureArrow.h"
#include "game/weapons/Weapon.h"

namespace game {

void RelicManager::Describe(engine::KindBuilder<RelicManager>& kind) {
  kind.Field("RelicTemplates", &RelicManager::RelicTemplates)
      .Field("RelicArrowTemplate", &RelicManager::RelicArrowTemplate)
      .Field("WearSlots", &RelicManager::WearSlots)
      .Required()
      .Field("relicCount", &RelicManager::relicCount);
}

int RelicManager::GradeIndexForRoll(float r) { return r < kRareBelow ? 0 : r < kEpicBelow ? 1 : 2; }

void RelicManager::RandomRelic() {
  randomRelic = engine::GlobalRandom().Range(0.0f, 1.0f);
  randomInt = GradeIndexForRoll(randomRelic);
  engine::log::Info("Relic Chance : {} RandomInt :  {}", randomRelic, randomInt);
}

// The drop is counted before the template is looked up, so relicsDropped also rises when no relic
// can be placed.
void RelicManager::SpawnRelic(engine::Vec2 pos) {
  ++relicsDropped;
  RandomRelic();
  const auto grade = static_cast<RELICGRADE>(randomInt);
  const engine::SceneObject* source = static_cast<size_t>(randomInt) < RelicTemplates.size()
                                          ? RelicTemplates[static_cast<size_t>(randomInt)].Get()
                                          : nullptr;
  if (!source) {
    engine::log::WarningOnce("RelicManager: no relic template for grade {}; no relic dropped",
                             GradeName(grade));
    return;
  }
  engine::SceneObject& dropped = Object().GetScene()->Clone(*source, {pos.x, pos.y, 0});
  relicGO = &dropped;
  if (Relic* r = dropped.GetBehaviour<Relic>()) {
    relic = r;
    r->gradeCoefficient = GradeCoefficient(grade);
    r->relicGrade = grade;
  }
  TreasureArrow::PointAt(RelicArrowTemplate, dropped);
}

bool RelicManager::ApplyBonus(int kind, float c) {
  const std::vector<Weapon*> weapons = Object().GetScene()->FindAll<Weapon>();
  for (Weapon* w : weapons) {
    switch (kind) {
      case kRibbon:
        // Bonuses multiply what is already there, so they compound: at c = 3 a damage of 20
        // becomes 26, and a second such ribbon makes it 33.8.
        w->Damage *= 1 + 0.1f * c;
        break;
      case kShoes:
        w->Scale *= 1 + 0.05f * c;
        break;
      case kBalloon:
        w->NumProjectiles += BalloonProjectiles(c);
        break;
      case kHat:
        // The floor tests the cooldown before the cut, so the last cut may go below it: at c = 5,
        // 0.12 becomes 0.108, then 0.0972, and a third hat is refused.
        if (w->Cooldown < 0.1f) {
          engine::log::Info("Cooldown < 0.1!");
          return false;
        }
        w->Cooldown *= 1 - 0.02f * c;
        engine::log::Info("{}", w->Cooldown);
        break;
      default:
        break;
    }
  }
  return true;
}

void RelicManager::GetRelic(engine::SceneObject& pickedUp) {
  ApplyRelic(pickedUp, engine::GlobalRandom().Range(0, relicCount));
}

// A kind outside the four changes no weapon, gets the "Over relicList" line and is not added to
// `picked`.
void RelicManager::ApplyRelic(engine::SceneObject& pickedUp, int kind) {
  relicPop = static_cast<float>(kind);
  Relic* r = pickedUp.GetBehaviour<Relic>();
  relic = r;
  // Without a Relic behaviour the coefficient is 0, which makes each multiplier 1 and adds no
  // projectiles.
  const float c = r ? r->gradeCoefficient : 0;
  const RELICGRADE grade = r ? r->relicGrade : RELICGRADE::RARE;
  engine::log::Info("gradeCoe : {}", c);
  engine::log::Info("{} Coefficient {}", GradeName(grade), c);
  // A hat stopped at the floor leaves here, so it is neither recorded in `picked` nor written to
  // the reveal's widgets.
  if (!ApplyBonus(kind, c)) return;
  // Read after the bonus and only for the log, so the lines show the new values.
  const Weapon& service = Weapon::Instance();
  switch (kind) {
    case kRibbon:
      engine::log::Info("Relic Damage Up : {}", service.Damage);
      break;
    case kShoes:
      engine::log::Info("Relic Scale Up : {}", service.Scale);
      break;
    case kBalloon:
      engine::log::Info("Relic NumProjectiles Up : {}", service.NumProjectiles);
      break;
    case kHat:
      engine::log::Info("Relic Cooldown down : {}", service.Cooldown);
      break;
    default:
      engine::log::Info("GetRelic() : Over relicList");
      break;
  }
  if (kind >= 0 && kind < kRelicKinds) picked.push_back({grade, kind});
  SetRelicUI(relicPop, grade, c);
}

// `kind` comes from relicPop, a float holding a small whole number, so the cast back to int is
// exact. With no row, the widgets, the figure and the relic row all keep what they showed.
void RelicManager::SetRelicUI(float kind, RELICGRADE grade, float gradeCoefficient) {
  const std::optional<RelicRow> row = RelicRowOf(static_cast<int>(kind), grade, gradeCoefficient);
  if (!row) return;
  UI_Relic& ui = UI_Relic::Instance();
  SetText(ui.txtRelicName, row->name);
  SetText(ui.txtRelicInfo, row->info);
  if (engine::Image* image = ui.RelicImage.Get()) image->sprite = ui.Picture(row->picture);
  SetPlayerImage(row->wearSlot, row->picture);
  UI_RelicImage::Instance().ChangeRelicImage(row->picture);
}

// The two indexes differ: itemIndex picks the place on the figure, imageIndex the picture. A later
// relic for the same slot replaces the sprite, as a slot shows one picture at a time.
void RelicManager::SetPlayerImage(int itemIndex, int imageIndex) {
  engine::SceneObject* worn = itemIndex >= 0 && static_cast<size_t>(itemIndex) < WearSlots.size()
                                  ? WearSlots[static_cast<size_t>(itemIndex)].Get()
                                  : nullptr;
  if (!worn) {
    engine::log::WarningOnce("the hero's figure has no wear slot {}; the relic is not worn",
                             itemIndex);
    return;
  }
  engine::SceneObject& slot = *worn;
  if (!slot.ActiveSelf()) slot.SetActive(true);
  if (engine::SpriteRenderer* renderer = slot.GetBehaviourInChildren<engine::SpriteRenderer>())
    renderer->SetSprite(UI_Relic::Instance().Picture(imageIndex));
}

namespace {

// A boss leaves a relic where it fell.
void HearDeath(Death& death) {
  // Only foes tagged as bosses pass; those tagged as enemies are left to the pool's own listener.
  if (!death.foe || death.tag != tags::kBoss) return;
  engine::log::Info("Boss Die");
  RelicManager::Instance().SpawnRelic(death.place);
}
[[maybe_unused]] const bool kHearsDeaths = ListenToDeaths(DeathListener::BossRelic, &HearDeath);

}  // namespace

}  // namespace game
