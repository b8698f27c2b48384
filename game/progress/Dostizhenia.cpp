/*
 * Reads and writes lifetime statistics directly in the key-value store, with no copy in memory.
 * The height and kill setters store the value first and then report to AchievementsManager; the
 * distance setters only store.
 */
#include "game/progress/Dostizhenia.h"

#include "engine/platform/KeyValueStore.h"
#include "game/progress/AchievementsManager.h"

namespace game {
namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

}  // namespace

void Dostizhenia::Awake() { inst_ = this; }

float Dostizhenia::MaximumHeight() { return Store().GetFloat("maximumHeight"); }

void Dostizhenia::SetMaximumHeight(float v) {
  Store().SetFloat("maximumHeight", v);
  // The highest band is tested first and only one achievement advances per call: 120 adds to "6"
  // and leaves "5" alone.
  if (v >= 150.0f) {
    AchievementsManager::AddProgress("7", 1);
  } else if (v >= 100.0f) {
    AchievementsManager::AddProgress("6", 1);
  } else if (v >= 50.0f) {
    AchievementsManager::AddProgress("5", 1);
  }
}

int Dostizhenia::KilledPeople() { return Store().GetInt("killedPeople"); }

void Dostizhenia::SetKilledPeople(int n) {
  Store().SetInt("killedPeople", n);
  for (const char* id : {"2", "3", "4"}) AchievementsManager::AddProgress(id, n);
}

float Dostizhenia::KmPeshkom() { return Store().GetFloat("kmPeshkom"); }

void Dostizhenia::SetKmPeshkom(float km) { Store().SetFloat("kmPeshkom", km); }

// Adds to the stored total: 0.5 on top of 2 stores 2.5.
void Dostizhenia::AddKmPeshkom(float km) { SetKmPeshkom(KmPeshkom() + km); }

float Dostizhenia::KmByCar() { return Store().GetFloat("kmByCar"); }

void Dostizhenia::SetKmByCar(float km) { Store().SetFloat("kmByCar", km); }

}  // namespace game
