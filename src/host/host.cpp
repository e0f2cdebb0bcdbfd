/*
 * Builds the online services from one set of options and ties their lifetime to one object.
 * Requests go from the listener to the router, which is given the identity part's check on
 * callers, and the handlers are added with a shared context of options, database and identity.
 */
#include "host/host.h"

#include <fmt/format.h>

#include "host/http/listener.h"
#include "host/services/services.h"

namespace tolv::host {
namespace {

Options WithDefaults(Options options) {
  // Filled in here because calling an empty std::function throws.
  if (!options.now) options.now = [] { return std::time(nullptr); };
  if (!options.log) options.log = [](const std::string& line) { fmt::print(stderr, "tolv-host: {}\n", line); };
  return options;
}

}  // namespace

struct Host::Parts {
  explicit Parts(Options given)
      : options(WithDefaults(std::move(given))),
        database(options.database.empty() ? (options.data / "host.db").string() : options.database, options.log,
                 std::chrono::milliseconds(static_cast<std::int64_t>(options.limits.databaseSeconds * 1000))),
        identity(database, options.now),
        router([this](const Request& request, Access access) { return identity.Admit(request, access); }, database,
               options.limits, options.now, options.log) {
    const Context context{options, database, identity};
    for (auto add : {AddPages, AddPacks, AddPromotion, AddSignIn, AddSlots, AddBoards, AddAchievements, AddRatings,
                     AddSocial, AddChallenges, AddDocuments, AddPush, AddReferrals}) {
      add(router, context);
    }
    // Made after all routes are added, because it takes requests from the moment it exists.
    listener = std::make_unique<Listener>(options.address, options.port, options.limits, router);
  }
  // Polls that wait end at once, so that stopping waits for none of them.
  ~Parts() { database.StopWaiting(); }

  // Members are built in this order, and the ones below read the completed options.
  Options options;
  Database database;
  Identity identity;
  Router router;
  std::unique_ptr<Listener> listener;  // last, so that its threads end before what they use
};

Host::Host(Options options) : parts_(std::make_unique<Parts>(std::move(options))) {}

// Defined here because destroying the unique_ptr needs the full definition of Parts.
Host::~Host() = default;

void Host::OpenDatabase() { parts_->database.Open(); }

// The port really bound, which differs from the option when that is 0.
int Host::Port() const { return parts_->listener->Port(); }

std::string Host::BaseAddress() const {
  const std::string& address = parts_->options.address;
  // A colon marks an IPv6 address; brackets keep its colons apart from the one before the port.
  const bool ipv6 = address.find(':') != std::string::npos;
  return fmt::format("http://{}:{}", ipv6 ? "[" + address + "]" : address, Port());
}

}  // namespace tolv::host
