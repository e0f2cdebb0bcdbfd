/*
 * Keeps the database layout as two parallel arrays of SQL scripts, plus the statement for each
 * engine that creates the table recording which scripts have run. On SQLite, `Migrate` runs that
 * statement, then walks its array counting from 1, and runs an entry only if its number has no row
 * yet. An entry's position is its only identity, so inserting, removing or reordering entries
 * would make existing databases skip or repeat steps. Later entries also read what earlier ones
 * made: the fifth fills `collections.given` from the third's `server_time`. `standings` follows
 * `scores` through insert and delete triggers alone, so changing a `standing` in place would leave
 * its counts stale.
 */
#pragma once

#include <iterator>

namespace tolv::host {

// The schema, as the steps that made it, once in each engine's language: the store applies, in order and each in a
// transaction of its own, every step that its `migrations` table does not yet record, and records it there. A change
// is a new step at the end of both lists, making the same tables; a step that has shipped never changes. SQLite's
// first is written to find the tables of hosts older than the record in place.
//
// Secrets, keys and tokens are stored only as their SHA-256; an installation goes by the hash of its secret.
inline constexpr const char* kSqliteMigrations[] = {
    R"(
-- The game service's players. `founder` is the installation that gets this user when it gives no key.
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, founder TEXT UNIQUE, key_hash TEXT UNIQUE);

-- The account service's players: a user's, or an installation's anonymous one.
CREATE TABLE IF NOT EXISTS accounts (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, founder TEXT UNIQUE, user TEXT UNIQUE);

-- The player ids in whose name an installation may post forms.
CREATE TABLE IF NOT EXISTS owners (
  player TEXT, installation TEXT, PRIMARY KEY (player, installation)) WITHOUT ROWID;

-- Sessions and one-time codes.
CREATE TABLE IF NOT EXISTS grants (
  serial INTEGER PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE, kind TEXT NOT NULL,
  installation TEXT NOT NULL, player TEXT NOT NULL, issued INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS grants_by_holder ON grants (installation, kind);

CREATE TABLE IF NOT EXISTS slots (
  user TEXT, name TEXT, bytes BLOB NOT NULL, description TEXT NOT NULL, updated INTEGER NOT NULL,
  PRIMARY KEY (user, name));

-- A lower `standing` is better; of equal ones the earlier `serial` leads.
CREATE TABLE IF NOT EXISTS scores (
  serial INTEGER PRIMARY KEY, board TEXT NOT NULL, player TEXT NOT NULL, standing REAL NOT NULL,
  score REAL NOT NULL, metadata TEXT NOT NULL, updated INTEGER NOT NULL, UNIQUE (board, player));
CREATE INDEX IF NOT EXISTS scores_by_standing ON scores (board, standing);
CREATE INDEX IF NOT EXISTS scores_by_player ON scores (player);

-- How many scores share each standing. Times are whole seconds, so a rank sums few rows however full the board is.
CREATE TABLE IF NOT EXISTS standings (
  board TEXT, standing REAL, players INTEGER NOT NULL, PRIMARY KEY (board, standing)) WITHOUT ROWID;
CREATE TRIGGER IF NOT EXISTS score_added AFTER INSERT ON scores BEGIN
  INSERT INTO standings VALUES (new.board, new.standing, 1)
  ON CONFLICT (board, standing) DO UPDATE SET players = players + 1;
END;
CREATE TRIGGER IF NOT EXISTS score_removed AFTER DELETE ON scores BEGIN
  UPDATE standings SET players = players - 1 WHERE board = old.board AND standing = old.standing;
  DELETE FROM standings WHERE board = old.board AND standing = old.standing AND players = 0;
END;

CREATE TABLE IF NOT EXISTS achievements (
  user TEXT, id TEXT, percent REAL NOT NULL, PRIMARY KEY (user, id)) WITHOUT ROWID;

-- One rating of a chapter from each installation, whichever of its players gave it. Older hosts kept one for each
-- player in `ratings`, which lets an installation rate twice, as its user and as its account; those move here.
CREATE TABLE IF NOT EXISTS ratings (
  chapter INTEGER, player TEXT, stars INTEGER NOT NULL, PRIMARY KEY (chapter, player)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS chapter_ratings (
  chapter INTEGER, installation TEXT, stars INTEGER NOT NULL, PRIMARY KEY (chapter, installation)) WITHOUT ROWID;
INSERT OR IGNORE INTO chapter_ratings SELECT chapter, installation, stars FROM ratings JOIN owners USING (player);
DELETE FROM ratings;

-- The social service's players. `admin` is set by the operator alone; `shows_country` 0 hides the location from others.
CREATE TABLE IF NOT EXISTS social_players (
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL, name TEXT NOT NULL, avatar INTEGER NOT NULL DEFAULT 0,
  stars INTEGER NOT NULL DEFAULT 0, levels INTEGER NOT NULL DEFAULT 0, admin INTEGER NOT NULL DEFAULT 0,
  country TEXT NOT NULL DEFAULT '', state TEXT NOT NULL DEFAULT '', city TEXT NOT NULL DEFAULT '',
  shows_country INTEGER NOT NULL DEFAULT 1, gold INTEGER NOT NULL DEFAULT 0, ad_block INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS social_players_by_standing ON social_players (stars DESC, levels DESC, id);

-- The player that an installation registered its device for. Only the same installation can look it up.
CREATE TABLE IF NOT EXISTS social_devices (
  installation TEXT, device TEXT, player TEXT NOT NULL, PRIMARY KEY (installation, device)) WITHOUT ROWID;

-- Both directions of every friendship.
CREATE TABLE IF NOT EXISTS social_friends (
  player TEXT, friend TEXT, PRIMARY KEY (player, friend)) WITHOUT ROWID;

-- Friend requests as their senders keep track of them.
CREATE TABLE IF NOT EXISTS social_requests (
  id TEXT PRIMARY KEY, sender TEXT NOT NULL, receiver TEXT NOT NULL, status TEXT NOT NULL, serial INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS social_requests_by_sender ON social_requests (sender, serial);

-- Friend challenges: the receiver's status for the whole life of each, and whether the challenger has been credited
-- with it; and each player's count of won challenges not yet claimed.
CREATE TABLE IF NOT EXISTS social_challenges (
  id TEXT PRIMARY KEY, receiver TEXT NOT NULL, challenger TEXT NOT NULL, level INTEGER NOT NULL,
  target_name TEXT NOT NULL, target_timer INTEGER NOT NULL, target_type TEXT NOT NULL, description TEXT NOT NULL,
  status TEXT NOT NULL, credited INTEGER NOT NULL DEFAULT 0, serial INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS social_challenges_by_challenger ON social_challenges (challenger, serial);
CREATE TABLE IF NOT EXISTS social_claims (player TEXT PRIMARY KEY, count INTEGER NOT NULL) WITHOUT ROWID;

-- The document store: `fields` is a JSON object. Every change to a collection gives it the next revision of all.
CREATE TABLE IF NOT EXISTS documents (
  collection TEXT, id TEXT, fields TEXT NOT NULL, PRIMARY KEY (collection, id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS collections (path TEXT PRIMARY KEY, revision INTEGER NOT NULL) WITHOUT ROWID;

-- Push addresses: one for each installation, and the one that each player's pushes go to. Queued pushes wait for the
-- installation to ask for them. Delivered ones, and those dropped for newer, stay a minute to count what their
-- sender sends.
CREATE TABLE IF NOT EXISTS push_tokens (installation TEXT PRIMARY KEY, token TEXT NOT NULL UNIQUE) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS push_players (player TEXT PRIMARY KEY, token TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS push_queue (
  serial INTEGER PRIMARY KEY, token TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL, type TEXT NOT NULL,
  sender TEXT NOT NULL, sent INTEGER NOT NULL, delivered INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS push_queue_by_token ON push_queue (token, serial);
CREATE INDEX IF NOT EXISTS push_queue_by_sender ON push_queue (sender, sent);

-- Referral credit, by the device id that a shared link names. The installation that first claims a device's node
-- owns it; each installation credits one referrer once; a take is counted once by its id.
CREATE TABLE IF NOT EXISTS referral_nodes (
  device TEXT PRIMARY KEY, installation TEXT, coins INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS referral_credits (installation TEXT PRIMARY KEY, device TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS referral_takes (id TEXT PRIMARY KEY, device TEXT NOT NULL) WITHOUT ROWID;
)",
    R"(
-- What each address has left of a paced kind of request, when it was last counted.
CREATE TABLE throttles (
  kind TEXT, address TEXT, tries REAL NOT NULL, filled INTEGER NOT NULL, PRIMARY KEY (kind, address)) WITHOUT ROWID;
CREATE INDEX throttles_by_age ON throttles (kind, filled);
)",
    R"(
-- The latest time in milliseconds that a document was given for {"$serverTime": true}.
CREATE TABLE server_time (given INTEGER NOT NULL);
INSERT INTO server_time VALUES (0);
)",
    R"(
-- The latest revision and serials, which each write takes the next of, found without reading every row.
CREATE INDEX collections_by_revision ON collections (revision);
CREATE INDEX social_requests_by_serial ON social_requests (serial);
CREATE INDEX social_challenges_by_serial ON social_challenges (serial);
)",
    R"(
-- Revisions and server times count within each collection, so that writes to different ones never wait for each
-- other. A collection's times go on from the latest that any was given.
ALTER TABLE collections ADD COLUMN given INTEGER NOT NULL DEFAULT 0;
UPDATE collections SET given = (SELECT given FROM server_time);
)",
    R"(
-- What bounds what one player does to another: the balances that gifts are paid from (as the game last reported
-- them, less what was given since), counts of a kind of act by day, the whole count of each referrer's credits, the
-- codes of friend links, and whose collection each document is in and who sent it.
ALTER TABLE social_players ADD COLUMN key_count INTEGER NOT NULL DEFAULT 0;
CREATE TABLE day_counts (
  kind TEXT, subject TEXT, day INTEGER, count INTEGER NOT NULL, PRIMARY KEY (kind, subject, day)) WITHOUT ROWID;
CREATE INDEX day_counts_by_day ON day_counts (kind, day);
ALTER TABLE referral_nodes ADD COLUMN credits INTEGER NOT NULL DEFAULT 0;
CREATE TABLE friend_links (code_hash TEXT PRIMARY KEY, player TEXT NOT NULL, issued INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX friend_links_by_player ON friend_links (player, issued);
ALTER TABLE documents ADD COLUMN owner TEXT;
ALTER TABLE documents ADD COLUMN sender TEXT;
UPDATE documents SET owner = substr(collection, instr(collection, '/') + 1,
  instr(substr(collection, instr(collection, '/') + 1), '/') - 1);
CREATE INDEX documents_by_owner ON documents (owner);
CREATE INDEX documents_by_sender ON documents (collection, sender);
)",
};

// The same tables in PostgreSQL. Integers are 64 bits and numbers doubles, as in SQLite; text compares byte by byte,
// as in SQLite, whatever the database's locale; bytes are bytea. No older host kept its players here, so nothing is
// moved.
inline constexpr const char* kPostgresqlMigrations[] = {
    R"(
CREATE TABLE users (
  id TEXT COLLATE "C" PRIMARY KEY, name TEXT COLLATE "C" NOT NULL, founder TEXT COLLATE "C" UNIQUE,
  key_hash TEXT COLLATE "C" UNIQUE);
CREATE TABLE accounts (
  id TEXT COLLATE "C" PRIMARY KEY, name TEXT COLLATE "C" NOT NULL, founder TEXT COLLATE "C" UNIQUE,
  "user" TEXT COLLATE "C" UNIQUE);
CREATE TABLE owners (
  player TEXT COLLATE "C", installation TEXT COLLATE "C", PRIMARY KEY (player, installation));
CREATE TABLE grants (
  serial BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, token_hash TEXT COLLATE "C" NOT NULL UNIQUE,
  kind TEXT COLLATE "C" NOT NULL, installation TEXT COLLATE "C" NOT NULL, player TEXT COLLATE "C" NOT NULL,
  issued BIGINT NOT NULL);
CREATE INDEX grants_by_holder ON grants (installation, kind);

CREATE TABLE slots (
  "user" TEXT COLLATE "C", name TEXT COLLATE "C", bytes BYTEA NOT NULL, description TEXT COLLATE "C" NOT NULL,
  updated BIGINT NOT NULL, PRIMARY KEY ("user", name));

CREATE TABLE scores (
  serial BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, board TEXT COLLATE "C" NOT NULL,
  player TEXT COLLATE "C" NOT NULL, standing DOUBLE PRECISION NOT NULL, score DOUBLE PRECISION NOT NULL,
  metadata TEXT COLLATE "C" NOT NULL, updated BIGINT NOT NULL, UNIQUE (board, player));
CREATE INDEX scores_by_standing ON scores (board, standing);
CREATE INDEX scores_by_player ON scores (player);

CREATE TABLE standings (
  board TEXT COLLATE "C", standing DOUBLE PRECISION, players BIGINT NOT NULL, PRIMARY KEY (board, standing));
CREATE FUNCTION score_added() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
  INSERT INTO standings VALUES (new.board, new.standing, 1)
  ON CONFLICT (board, standing) DO UPDATE SET players = standings.players + 1;
  RETURN NULL;
END $$;
CREATE TRIGGER score_added AFTER INSERT ON scores FOR EACH ROW EXECUTE FUNCTION score_added();
CREATE FUNCTION score_removed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
  UPDATE standings SET players = players - 1 WHERE board = old.board AND standing = old.standing;
  DELETE FROM standings WHERE board = old.board AND standing = old.standing AND players = 0;
  RETURN NULL;
END $$;
CREATE TRIGGER score_removed AFTER DELETE ON scores FOR EACH ROW EXECUTE FUNCTION score_removed();

CREATE TABLE achievements (
  "user" TEXT COLLATE "C", id TEXT COLLATE "C", percent DOUBLE PRECISION NOT NULL, PRIMARY KEY ("user", id));

CREATE TABLE chapter_ratings (
  chapter BIGINT, installation TEXT COLLATE "C", stars BIGINT NOT NULL, PRIMARY KEY (chapter, installation));

CREATE TABLE social_players (
  id TEXT COLLATE "C" PRIMARY KEY, user_id TEXT COLLATE "C" NOT NULL, name TEXT COLLATE "C" NOT NULL,
  avatar BIGINT NOT NULL DEFAULT 0, stars BIGINT NOT NULL DEFAULT 0, levels BIGINT NOT NULL DEFAULT 0,
  admin BIGINT NOT NULL DEFAULT 0, country TEXT COLLATE "C" NOT NULL DEFAULT '',
  state TEXT COLLATE "C" NOT NULL DEFAULT '', city TEXT COLLATE "C" NOT NULL DEFAULT '',
  shows_country BIGINT NOT NULL DEFAULT 1, gold BIGINT NOT NULL DEFAULT 0, ad_block BIGINT NOT NULL DEFAULT 0);
CREATE INDEX social_players_by_standing ON social_players (stars DESC, levels DESC, id);

CREATE TABLE social_devices (
  installation TEXT COLLATE "C", device TEXT COLLATE "C", player TEXT COLLATE "C" NOT NULL,
  PRIMARY KEY (installation, device));

CREATE TABLE social_friends (player TEXT COLLATE "C", friend TEXT COLLATE "C", PRIMARY KEY (player, friend));

CREATE TABLE social_requests (
  id TEXT COLLATE "C" PRIMARY KEY, sender TEXT COLLATE "C" NOT NULL, receiver TEXT COLLATE "C" NOT NULL,
  status TEXT COLLATE "C" NOT NULL, serial BIGINT NOT NULL);
CREATE INDEX social_requests_by_sender ON social_requests (sender, serial);

CREATE TABLE social_challenges (
  id TEXT COLLATE "C" PRIMARY KEY, receiver TEXT COLLATE "C" NOT NULL, challenger TEXT COLLATE "C" NOT NULL,
  level BIGINT NOT NULL, target_name TEXT COLLATE "C" NOT NULL, target_timer BIGINT NOT NULL,
  target_type TEXT COLLATE "C" NOT NULL, description TEXT COLLATE "C" NOT NULL, status TEXT COLLATE "C" NOT NULL,
  credited BIGINT NOT NULL DEFAULT 0, serial BIGINT NOT NULL);
CREATE INDEX social_challenges_by_challenger ON social_challenges (challenger, serial);
CREATE TABLE social_claims (player TEXT COLLATE "C" PRIMARY KEY, count BIGINT NOT NULL);

CREATE TABLE documents (
  collection TEXT COLLATE "C", id TEXT COLLATE "C", fields TEXT COLLATE "C" NOT NULL, PRIMARY KEY (collection, id));
CREATE TABLE collections (path TEXT COLLATE "C" PRIMARY KEY, revision BIGINT NOT NULL);

CREATE TABLE push_tokens (installation TEXT COLLATE "C" PRIMARY KEY, token TEXT COLLATE "C" NOT NULL UNIQUE);
CREATE TABLE push_players (player TEXT COLLATE "C" PRIMARY KEY, token TEXT COLLATE "C" NOT NULL);
CREATE TABLE push_queue (
  serial BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, token TEXT COLLATE "C" NOT NULL,
  title TEXT COLLATE "C" NOT NULL, body TEXT COLLATE "C" NOT NULL, type TEXT COLLATE "C" NOT NULL,
  sender TEXT COLLATE "C" NOT NULL, sent BIGINT NOT NULL, delivered BIGINT NOT NULL DEFAULT 0);
CREATE INDEX push_queue_by_token ON push_queue (token, serial);
CREATE INDEX push_queue_by_sender ON push_queue (sender, sent);

CREATE TABLE referral_nodes (
  device TEXT COLLATE "C" PRIMARY KEY, installation TEXT COLLATE "C", coins BIGINT NOT NULL DEFAULT 0);
CREATE TABLE referral_credits (installation TEXT COLLATE "C" PRIMARY KEY, device TEXT COLLATE "C" NOT NULL);
CREATE TABLE referral_takes (id TEXT COLLATE "C" PRIMARY KEY, device TEXT COLLATE "C" NOT NULL);
)",
    R"(
CREATE TABLE throttles (
  kind TEXT COLLATE "C", address TEXT COLLATE "C", tries DOUBLE PRECISION NOT NULL, filled BIGINT NOT NULL,
  PRIMARY KEY (kind, address));
CREATE INDEX throttles_by_age ON throttles (kind, filled);
)",
    R"(
CREATE TABLE server_time (given BIGINT NOT NULL);
INSERT INTO server_time VALUES (0);
)",
    R"(
CREATE INDEX collections_by_revision ON collections (revision);
CREATE INDEX social_requests_by_serial ON social_requests (serial);
CREATE INDEX social_challenges_by_serial ON social_challenges (serial);
)",
    R"(
ALTER TABLE collections ADD COLUMN given BIGINT NOT NULL DEFAULT 0;
UPDATE collections SET given = (SELECT given FROM server_time);
-- Serials come from sequences, which hand each number once without waiting for the transactions before.
CREATE SEQUENCE social_requests_serial;
SELECT setval('social_requests_serial', coalesce(max(serial), 0) + 1, false) FROM social_requests;
CREATE SEQUENCE social_challenges_serial;
SELECT setval('social_challenges_serial', coalesce(max(serial), 0) + 1, false) FROM social_challenges;
)",
    R"(
ALTER TABLE social_players ADD COLUMN key_count BIGINT NOT NULL DEFAULT 0;
CREATE TABLE day_counts (
  kind TEXT COLLATE "C", subject TEXT COLLATE "C", day BIGINT, count BIGINT NOT NULL, PRIMARY KEY (kind, subject, day));
CREATE INDEX day_counts_by_day ON day_counts (kind, day);
ALTER TABLE referral_nodes ADD COLUMN credits BIGINT NOT NULL DEFAULT 0;
CREATE TABLE friend_links (
  code_hash TEXT COLLATE "C" PRIMARY KEY, player TEXT COLLATE "C" NOT NULL, issued BIGINT NOT NULL);
CREATE INDEX friend_links_by_player ON friend_links (player, issued);
ALTER TABLE documents ADD COLUMN owner TEXT COLLATE "C";
ALTER TABLE documents ADD COLUMN sender TEXT COLLATE "C";
UPDATE documents SET owner = split_part(collection, '/', 2);
CREATE INDEX documents_by_owner ON documents (owner);
CREATE INDEX documents_by_sender ON documents (collection, sender);
)",
};

// Only the lengths are compared, six entries each now, so a step added to one list alone stops the
// build. That entry n leaves both engines with matching tables is for whoever adds it to check,
// and a mistake in the SQL shows only when the step runs. Entries with the same number may still
// differ where the engines do: the fifth also creates sequences on PostgreSQL, while the SQLite
// session takes `max(serial) + 1` under its write lock. `setval` with `false` makes the next
// number the given one: with a largest serial of 41 it is 42, and with an empty table 1.
static_assert(std::size(kSqliteMigrations) == std::size(kPostgresqlMigrations), "each step is taken on both engines");

// Which steps of the schema a database has taken, numbered from 1, and when.
inline constexpr char kMigrationRecord[] =
    "CREATE TABLE IF NOT EXISTS migrations (number INTEGER PRIMARY KEY, applied INTEGER NOT NULL);";
// The record stands outside the numbered steps because it must exist before any step can be looked
// up in it, and IF NOT EXISTS lets the statement run again on a database that already has it. That
// also means that a column changed here would not reach such a database. BIGINT is spelled out
// because INTEGER is 32 bits in PostgreSQL, while SQLite's holds up to 64; a time in seconds since
// 1970, as `Migrate` writes to `applied`, outgrows 32 signed bits in 2038. The primary key refuses
// a second row for the same step.
inline constexpr char kPostgresqlMigrationRecord[] =
    "CREATE TABLE IF NOT EXISTS migrations (number BIGINT PRIMARY KEY, applied BIGINT NOT NULL);";

}  // namespace tolv::host
