#pragma once

namespace tolv::host {

// Secrets, keys and tokens are stored only as their SHA-256; an installation goes by the hash of its secret.
inline constexpr char kSchema[] = R"(
BEGIN;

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

CREATE TABLE IF NOT EXISTS ratings (
  chapter INTEGER, player TEXT, stars INTEGER NOT NULL, PRIMARY KEY (chapter, player)) WITHOUT ROWID;

COMMIT;
)";

}  // namespace tolv::host
