/*
 * Keeps the process's one advertising client in an owning slot, filled with the local provider on
 * first use.
 */
#include "engine/ads/AdClient.h"

#include "engine/ads/LocalAdClient.h"

namespace engine::ads {
namespace {

std::unique_ptr<AdClient>& Installed() {
  static std::unique_ptr<AdClient> client = MakeLocalAdClient();
  return client;
}

}  // namespace

AdClient& Client() { return *Installed(); }

void InstallAdClient(std::unique_ptr<AdClient> client) {
  // Assignment destroys the previous client, so references obtained from Client() end here.
  Installed() = client ? std::move(client) : MakeLocalAdClient();
}

}  // namespace engine::ads
