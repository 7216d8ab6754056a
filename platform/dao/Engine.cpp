/*
 * The engine and its one workspace are function-local statics created on first use; closeAll
 * closes each workspace that workspaces lists.
 */
#include "platform/dao/Engine.h"

#include "platform/dao/Workspace.h"

namespace dao {

Engine::Engine() = default;

Engine &Engine::instance()
{
    static Engine engine;
    return engine;
}

Workspace &Engine::defaultWorkspace()
{
    static Workspace workspace;
    return workspace;
}

QList<Workspace *> Engine::workspaces()
{
    return {&defaultWorkspace()};
}

void Engine::closeAll()
{
    for (Workspace *w : workspaces())
        w->closeAll();
}

} // namespace dao
