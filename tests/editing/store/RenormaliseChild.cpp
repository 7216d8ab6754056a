// Re-normalises the names of a catalogue with FirstCap switched on, for the kill test:
// prints "running" once the run has begun reading and "done <changed> <examined>" when
// it is stored. Usage: orvak_renormalise_child <catalogue> <password>
#include "editing/store/NameRenormaliser.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Workspace.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    try {
        auto db = dao::Engine::instance().defaultWorkspace().openDatabase(
            QString::fromLocal8Bit(argv[1]), false, false, QStringLiteral(";PWD=") + QString::fromLocal8Bit(argv[2]));
        NameRenormaliser renormaliser([db] { return db; });
        bool told = false;
        const NameRenormaliser::Report report =
            renormaliser.run(NameRenormaliser::Option{QStringLiteral("FirstCap"), true}, [&](qint64, qint64) {
                if (!told) {
                    std::fputs("running\n", stdout);
                    std::fflush(stdout);
                    told = true;
                }
            });
        std::printf("done %lld %lld\n", static_cast<long long>(report.changed),
                    static_cast<long long>(report.examined));
        std::fflush(stdout);
        db->close();
    } catch (const dao::Error &e) {
        std::fprintf(stderr, "Error %d: %s\n", e.number(), e.description().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
