// Another application to drag from, as a browser's address bar or a file manager would be: a
// small window that starts a drag of what its command line gives, once the mouse pulls on it.
//   drag_source --urls URL...   text/uri-list
//   drag_source --text TEXT     text/plain
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class Source : public QWidget {
public:
    explicit Source(QStringList arguments) : pArguments(std::move(arguments)) {
        setWindowTitle(QStringLiteral("Drag source"));
        resize(200, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { pPressedAt = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - pPressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        auto* data = new QMimeData;
        if (pArguments.value(0) == QLatin1String("--text")) {
            data->setText(pArguments.value(1));
        } else {
            QList<QUrl> urls;
            for (const QString& url : pArguments.mid(1))
                urls << QUrl(url);
            data->setUrls(urls);
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
    }

private:
    QStringList pArguments;
    QPoint pPressedAt;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Source source(QApplication::arguments().mid(1));
    source.move(0, 0);
    source.show();
    return QApplication::exec();
}
