#pragma once

#include <QList>

namespace dao {

class Workspace;

// The engine: its default workspace and the list of open workspaces, so that the program's
// exit can close every database and recordset still open.
class Engine
{
public:
    static Engine &instance();

    Workspace &defaultWorkspace();
    QList<Workspace *> workspaces();
    // Closes every recordset and database of every workspace; an open transaction is rolled back.
    void closeAll();

private:
    Engine();
};

} // namespace dao
