-- The installed Orvak catalogue: tables, fields, keys, relations and the single rows of the
-- one-row tables. Properties (13 fields) and Appearance (46 fields) are in their earlier
-- layout on purpose: the start-up upgrade appends the later fields and widens "Player App"
-- on every fresh install.
--
-- Every text field compares with the UNICASE collation (case folding for every letter), which
-- the engine layer provides; declared types give each field's type and size (TEXT(n) Text,
-- LONGTEXT Memo, SHORT Integer, LONG Long, BOOLEAN, CURRENCY, DATE). Positions and widths are twips.

CREATE TABLE "Artists" (
  "Artist" TEXT(50) NOT NULL COLLATE UNICASE,
  "First Name" TEXT(20) COLLATE UNICASE,
  "Last Name" TEXT(20) COLLATE UNICASE,
  "Group" TEXT(50) COLLATE UNICASE,
  "Display Artist" TEXT(50) COLLATE UNICASE,
  PRIMARY KEY ("Artist")
);

CREATE TABLE "Music Styles" (
  "Music Style" TEXT(25) NOT NULL COLLATE UNICASE,
  PRIMARY KEY ("Music Style")
);

CREATE TABLE "Magazines" (
  "Magazine" TEXT(50) NOT NULL COLLATE UNICASE,
  "Slots" SHORT,
  PRIMARY KEY ("Magazine")
);

CREATE TABLE "Discs" (
  "CD Title" TEXT(50) NOT NULL COLLATE UNICASE,
  "Artist" TEXT(50) COLLATE UNICASE,
  "Music Style" TEXT(25) COLLATE UNICASE,
  "CD Player Display" TEXT(20) COLLATE UNICASE,
  "Purchase Price" CURRENCY,
  "Purchase Date" DATE,
  "Magazine" TEXT(50) COLLATE UNICASE,
  "Slot" SHORT,
  "Play List" LONGTEXT COLLATE UNICASE,
  "CD ID" TEXT(8) COLLATE UNICASE,
  PRIMARY KEY ("CD Title"),
  FOREIGN KEY ("Artist") REFERENCES "Artists" ("Artist") ON UPDATE CASCADE ON DELETE RESTRICT,
  FOREIGN KEY ("Music Style") REFERENCES "Music Styles" ("Music Style") ON UPDATE CASCADE ON DELETE RESTRICT,
  FOREIGN KEY ("Magazine") REFERENCES "Magazines" ("Magazine") ON UPDATE CASCADE ON DELETE RESTRICT
);
CREATE INDEX "Discs Artist" ON "Discs" ("Artist");
CREATE INDEX "Discs Music Style" ON "Discs" ("Music Style");
CREATE INDEX "Discs Magazine" ON "Discs" ("Magazine");
CREATE INDEX "Discs CD ID" ON "Discs" ("CD ID");

CREATE TABLE "Tracks" (
  "CD Title" TEXT(50) NOT NULL COLLATE UNICASE,
  "Track Number" SHORT NOT NULL,
  "Track Title" TEXT(65) COLLATE UNICASE,
  "Minutes" SHORT,
  "Seconds" SHORT,
  "Bypass" BOOLEAN NOT NULL DEFAULT 0,
  PRIMARY KEY ("CD Title", "Track Number"),
  FOREIGN KEY ("CD Title") REFERENCES "Discs" ("CD Title") ON UPDATE CASCADE ON DELETE CASCADE
);

CREATE TABLE "Properties" (
  "ItemKey" TEXT(50) COLLATE UNICASE,
  "Confirm Exit" BOOLEAN NOT NULL DEFAULT 0,
  "FirstCap" BOOLEAN NOT NULL DEFAULT 0,
  "Sort Display" BOOLEAN NOT NULL DEFAULT 0,
  "Magazine Assign" BOOLEAN NOT NULL DEFAULT 0,
  "Bypass Question" BOOLEAN NOT NULL DEFAULT 0,
  "Tracks Only" BOOLEAN NOT NULL DEFAULT 0,
  "Intro" SHORT,
  "Skip" SHORT,
  "Default Slots" SHORT,
  "Drive" SHORT,
  "Player App" TEXT(50) COLLATE UNICASE,
  "Mag" TEXT(50) COLLATE UNICASE
);

CREATE TABLE "Appearance" (
  "Main Maximized" BOOLEAN NOT NULL DEFAULT 0,
  "Main Height" LONG,
  "Main Width" LONG,
  "Play Method" TEXT(20) COLLATE UNICASE,
  "Preview Zoom" LONG,
  "Preview Maximized" BOOLEAN NOT NULL DEFAULT 0,
  "Preview Top" LONG,
  "Preview Left" LONG,
  "Preview Height" LONG,
  "Preview Width" LONG,
  "PlayList1" LONG,
  "PlayList2" LONG,
  "PlayList3" LONG,
  "PlayList4" LONG,
  "CDDBList1" LONG,
  "CDDBList2" LONG,
  "CDDBList3" LONG,
  "CDDBList4" LONG,
  "Offline1" LONG,
  "Offline2" LONG,
  "ViewCD1" LONG,
  "ViewCD2" LONG,
  "ViewCD3" LONG,
  "ViewArtist1" LONG,
  "ViewArtist2" LONG,
  "ViewArtist3" LONG,
  "ViewArtist4" LONG,
  "ViewStyle1" LONG,
  "ViewStyle2" LONG,
  "ViewStyle3" LONG,
  "ViewStyle4" LONG,
  "ViewMag1" LONG,
  "ViewMag2" LONG,
  "ViewMag3" LONG,
  "ViewSong1" LONG,
  "ViewSong2" LONG,
  "ViewSong3" LONG,
  "ViewSong4" LONG,
  "EditCD1" LONG,
  "EditArtist1" LONG,
  "EditStyle1" LONG,
  "EditMag1" LONG,
  "EditSong1" LONG,
  "EditSongView2" LONG,
  "EditSongView3" LONG,
  "EditSongView4" LONG
);

CREATE TABLE "Version" (
  "Version" TEXT(10) COLLATE UNICASE,
  "First Time" BOOLEAN NOT NULL DEFAULT 0
);

INSERT INTO "Artists" ("Artist", "First Name", "Last Name", "Group", "Display Artist")
  VALUES ('*Unknown Artist*', NULL, NULL, '*Unknown Artist*', '*Unknown Artist*');
INSERT INTO "Music Styles" ("Music Style") VALUES ('*Unknown Style*');

INSERT INTO "Properties" ("ItemKey", "Confirm Exit", "FirstCap", "Sort Display", "Magazine Assign",
                          "Bypass Question", "Tracks Only", "Intro", "Skip", "Default Slots", "Drive",
                          "Player App", "Mag")
  VALUES ('1CD Player', 1, 1, 1, 0, 0, 0, 10, 5, 10, 0, NULL, NULL);

-- The column widths are the ones a resize would give the lists at the design size.
INSERT INTO "Appearance" ("Main Maximized", "Main Height", "Main Width", "Play Method", "Preview Zoom", "Preview Maximized", "Preview Top", "Preview Left", "Preview Height", "Preview Width", "PlayList1", "PlayList2", "PlayList3", "PlayList4", "CDDBList1", "CDDBList2", "CDDBList3", "CDDBList4", "Offline1", "Offline2", "ViewCD1", "ViewCD2", "ViewCD3", "ViewArtist1", "ViewArtist2", "ViewArtist3", "ViewArtist4", "ViewStyle1", "ViewStyle2", "ViewStyle3", "ViewStyle4", "ViewMag1", "ViewMag2", "ViewMag3", "ViewSong1", "ViewSong2", "ViewSong3", "ViewSong4", "EditCD1", "EditArtist1", "EditStyle1", "EditMag1", "EditSong1", "EditSongView2", "EditSongView3", "EditSongView4")
  VALUES (0, 8400, 11400, 'Regular Play', 100, 0, 0, 0, 8400, 11400, 350, 450, 4720, 650, 1, 450, 5069, 650, 5008, 4918, 4782, 4702, 450, 3188, 3188, 3088, 450, 3188, 3188, 3088, 450, 4782, 450, 4702, 3188, 3188, 3088, 450, 5350, 5350, 5350, 5350, 5350, 450, 2425, 650);

-- No version recorded yet: the start-up version check records the running version.
INSERT INTO "Version" ("Version", "First Time") VALUES (NULL, 1);
