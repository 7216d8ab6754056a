// tavrine-designer: edits a navigation bar's stored window data with the bar's
// property pages.
//
//   tavrine-designer [--image-list NAME=FOLDER]... [FILE.ctl]

#include "BtnBar/designer/DesignForm.h"
#include "BtnBar/designer/DesignerWindow.h"
#include "BtnBar/designer/ImageListFolder.h"
#include "BtnBar/designer/PlainMessageBox.h"
#include "platform/control/ControlError.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavrine-designer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Edits a navigation bar's stored window data."));
    parser.addHelpOption();
    const QCommandLineOption imageList({QStringLiteral("i"), QStringLiteral("image-list")},
                                       QStringLiteral("An image list on the form, made from the pictures in a folder."),
                                       QStringLiteral("name=folder"));
    parser.addOption(imageList);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The stored window data to open (.ctl)."));
    parser.process(app);

    DesignerWindow window;
    try {
        for (const QString &value : parser.values(imageList)) {
            // indexOf gives -1 when there is no '=' and 0 when the name is empty; both are
            // refused. For example, "Icons=pics" splits at 5 into the name "Icons" and the folder
            // "pics".
            const int split = int(value.indexOf(QLatin1Char('=')));
            if (split <= 0)
                throw ControlError(5, QStringLiteral("--image-list takes name=folder, not %1").arg(value));
            // The split is at the first '=', so the folder part may itself contain '='. The list
            // is made without a parent; addImageList gives it the form.
            window.addImageList(ImageListFolder::load(value.left(split), value.mid(split + 1), nullptr));
        }
        // Only the first positional argument is opened; any others are ignored.
        if (!parser.positionalArguments().isEmpty())
            window.openFile(parser.positionalArguments().first());
    } catch (const ControlError &error) {
        // A bad image list or file ends the program with exit code 1 before any window shows.
        PlainMessageBox::critical(nullptr, QStringLiteral("Tavrine Designer"), error.description());
        return 1;
    }
    window.show();
    // The form is its own top-level window, so it is shown separately.
    window.form()->show();
    return app.exec();
}
