#pragma once

#include "platform/dao/Engine.h"
#include "platform/dao/Workspace.h"

// Runs a write in one transaction of the default workspace: all of it is stored,
// or, when it throws, none of it.
namespace CatalogueTransaction {

template<typename Write>
void run(Write write)
{
    dao::Workspace &workspace = dao::Engine::instance().defaultWorkspace();
    workspace.beginTrans();
    try {
        write();
        workspace.commitTrans();
    } catch (...) {
        workspace.rollback();
        throw;
    }
}

} // namespace CatalogueTransaction
