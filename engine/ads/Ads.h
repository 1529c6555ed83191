#pragma once
// The advertising module, in one include for game code.
//
//   AdClient        the service: request configuration, initialisation, rewarded ads
//                   (AdClient.h); Client() is the installed one
//   RewardedAd      one advertisement: load, show, is-loaded, and its events (RewardedAd.h)
//   LocalAdClient   our own stand-in provider and its full-screen page (LocalAdClient.h,
//                   AdPage.h), installed by default
//   MainThreadQueue how events from any thread reach the main thread at a frame's start
#include "engine/ads/AdClient.h"
#include "engine/ads/LocalAdClient.h"
#include "engine/ads/RewardedAd.h"
