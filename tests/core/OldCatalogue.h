/*
 * Builds a catalogue file in the earlier table layout for the conversion tests. createOldCatalogue
 * runs its CREATE TABLE statements followed by the caller's INSERT rows as one script through the
 * default workspace. cleanOldRows supplies a row set that converts fully, and callers append
 * further rows to it to produce rows that cannot convert.
 */
#pragma once

#include "platform/dao/Engine.h"
#include "platform/dao/Workspace.h"

#include <QString>

// A catalogue file of the previous edition's layout, with the given rows (SQL inserts).
inline void createOldCatalogue(const QString &path, const QString &password, const QString &rows)
{
    // Five tables, each keyed by its name column except Tracks, which is keyed by CD Title plus
    // Track Number. Discs names its artist, style and magazine only by matching text, with no
    // foreign key clause, so a disc can name an artist that has no row. Every text column compares
    // with UNICASE collation.
    const QString layout =
        QStringLiteral("CREATE TABLE \"Artists\" (\"Artist\" TEXT(50) NOT NULL COLLATE UNICASE,"
                       " \"First Name\" TEXT(20) COLLATE UNICASE, \"Last Name\" TEXT(20) COLLATE UNICASE,"
                       " \"Group\" TEXT(50) COLLATE UNICASE, PRIMARY KEY (\"Artist\"));"
                       "CREATE TABLE \"Magazines\" (\"Magazine\" TEXT(50) NOT NULL COLLATE UNICASE, \"Slot\" SHORT,"
                       " PRIMARY KEY (\"Magazine\"));"
                       "CREATE TABLE \"Music Styles\" (\"Style\" TEXT(25) NOT NULL COLLATE UNICASE,"
                       " PRIMARY KEY (\"Style\"));"
                       "CREATE TABLE \"Discs\" (\"CD Title\" TEXT(50) NOT NULL COLLATE UNICASE,"
                       " \"Artist\" TEXT(50) COLLATE UNICASE, \"Style\" TEXT(25) COLLATE UNICASE,"
                       " \"CD Player Display\" TEXT(20) COLLATE UNICASE, \"Magazine\" TEXT(50) COLLATE UNICASE,"
                       " \"Slot\" SHORT, \"Purchase Price\" CURRENCY, \"Purchase Date\" DATE,"
                       " PRIMARY KEY (\"CD Title\"));"
                       "CREATE TABLE \"Tracks\" (\"CD Title\" TEXT(50) NOT NULL COLLATE UNICASE,"
                       " \"Track Number\" SHORT NOT NULL, \"Track Title\" TEXT(65) COLLATE UNICASE,"
                       " \"Minutes\" SHORT, \"Seconds\" SHORT, PRIMARY KEY (\"CD Title\", \"Track Number\"));");
    // The rows run after the layout in the same script, so each INSERT must give its values in the
    // column order declared above.
    dao::Engine::instance().defaultWorkspace().createDatabase(path, layout + rows, password);
}

// Rows that convert without a loss: the installed placeholders again, a group, a person.
inline QString cleanOldRows()
{
    // The group row has no first or last name and the person row has no group. The one disc names
    // an artist, style and magazine that all have rows here, and it has one track, so every row
    // has its match.
    return QStringLiteral("INSERT INTO \"Artists\" VALUES ('*Unknown Artist*', NULL, NULL, '*Unknown Artist*');"
                          "INSERT INTO \"Artists\" VALUES ('The Who', NULL, NULL, 'The Who');"
                          "INSERT INTO \"Artists\" VALUES ('smith, john', 'john', 'smith', NULL);"
                          "INSERT INTO \"Music Styles\" VALUES ('*Unknown Style*');"
                          "INSERT INTO \"Music Styles\" VALUES ('Rock');"
                          "INSERT INTO \"Magazines\" VALUES ('Box A', 12);"
                          "INSERT INTO \"Discs\" VALUES ('The Best Of', 'The Who', 'Rock', 'Who', 'Box A', 3, 12.5,"
                          " '1997-05-01');"
                          "INSERT INTO \"Tracks\" VALUES ('The Best Of', 1, 'my generation', 3, 18);");
}
