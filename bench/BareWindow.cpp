// The peer for the window benchmarks: a bare Qt program whose windows hold the same kinds of
// controls as a Pindlo document window (menu bar, label, line edit, info label, button) and
// nothing else. "bench_bare_window N" opens N windows.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int windows = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 1;

    QMenu file(QStringLiteral("File"));
    QMenu edit(QStringLiteral("Edit"));
    QMenu window(QStringLiteral("Window"));
    for (const char* name : {"New", "Open…", "Close", "Save", "Save As…", "Quit"}) {
        file.addAction(QString::fromUtf8(name));
    }
    for (const char* name : {"Undo", "Cut", "Copy", "Paste", "Clear", "Select All"}) {
        edit.addAction(QString::fromUtf8(name));
    }
    window.addAction(QStringLiteral("About"));

    std::vector<std::unique_ptr<QWidget>> shown;
    for (int n = 0; n < windows; ++n) {
        auto widget = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(widget.get());
        auto* bar = new QMenuBar(widget.get());
        bar->addMenu(&file);
        bar->addMenu(&edit);
        bar->addMenu(&window);
        layout->setMenuBar(bar);
        layout->addWidget(new QLabel(QStringLiteral("Link:")));
        layout->addWidget(new QLineEdit());
        layout->addWidget(new QLabel(QStringLiteral("\u2026")));
        layout->addWidget(new QPushButton(QStringLiteral("Save and Close")));
        widget->setWindowTitle(QStringLiteral("Untitled Link"));
        widget->resize(500, 140);
        widget->show();
        shown.push_back(std::move(widget));
    }
    return application.exec();
}
