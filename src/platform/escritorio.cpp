#include "platform/escritorio.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QUrl>

namespace pluva {
namespace {

class EscritorioQt final : public Escritorio {
public:
    bool Abrir(const QString& ruta) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
    }
    void VistaPrevia(const QString& titulo, const std::function<void(QPrinter*)>& pintar,
                     const std::function<void()>& guardar) override {
        QPrinter impresora(QPrinter::HighResolution);
        QPrintPreviewDialog vista(&impresora, QApplication::activeWindow());
        vista.setWindowTitle(titulo);
        QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) { pintar(p); });
        if (guardar) {
            if (auto* barra = vista.findChild<QToolBar*>()) {
                barra->addSeparator();
                QAction* accion = barra->addAction(QStringLiteral("Guardar como libro de Excel..."));
                accion->setObjectName(QStringLiteral("AccGuardarLibro"));
                QObject::connect(accion, &QAction::triggered, &vista, [guardar] { guardar(); });
            }
        }
        vista.exec();
    }
    void Terminar(int codigo) override {
        QCoreApplication::exit(codigo);
    }
};

EscritorioQt produccion;
Escritorio* actual = &produccion;

} // namespace

Escritorio& ObtenerEscritorio() { return *actual; }
void FijarEscritorio(Escritorio* escritorio) { actual = escritorio ? escritorio : &produccion; }

} // namespace pluva
