/*
 * Implements the production dialogs: message boxes built by CrearCajaMensaje, and file choosers
 * that use Qt's own widget dialog in Spanish, with a proxy model that reformats sizes, dates and
 * column titles. ObtenerDialogos returns whatever FijarDialogos last set, falling back to the
 * production object, so tests can swap it at any time. Questions return true only when Yes is
 * pressed.
 */
#include "platform/dialogos.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QTreeView>
#include <memory>

namespace pluva {
namespace {

// Maps each message type to the box's icon; the NoIcon at the end runs only for a value outside
// the enum.
QMessageBox::Icon Icono(TipoMensaje tipo) {
    switch (tipo) {
    case TipoMensaje::Informacion: return QMessageBox::Information;
    case TipoMensaje::Advertencia: return QMessageBox::Warning;
    case TipoMensaje::Critico: return QMessageBox::Critical;
    case TipoMensaje::Pregunta: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The file list of the choosers in Spanish and readable: dates as dd/mm/yyyy hh:mm, sizes
// in KB/MB with a decimal comma, Spanish column titles.
class ModeloArchivos final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int rol) const override {
        // In a file-system model, column 1 is the size and column 3 the modification date; other
        // columns and roles pass through untouched.
        if (rol == Qt::DisplayRole && (indice.column() == 1 || indice.column() == 3)) {
            if (const auto* fs = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QModelIndex origen = mapToSource(indice);
                const QLocale espanol(QLocale::Spanish, QLocale::Bolivia);
                if (indice.column() == 3)
                    return espanol.toString(fs->lastModified(origen), QStringLiteral("dd/MM/yyyy HH:mm"));
                if (fs->isDir(origen)) return QString();
                // Shows one decimal in 1024-based KB/MB units, so 1536 bytes shows as "1,5 KB";
                // folders show no size.
                return espanol.formattedDataSize(fs->size(origen), 1, QLocale::DataSizeTraditionalFormat);
            }
        }
        return QIdentityProxyModel::data(indice, rol);
    }
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override {
        static const char* const titulos[] = {"Nombre", "Tamaño", "Tipo", "Fecha de modificación"};
        // Titles are given only for the four horizontal sections; anything else, such as vertical
        // headers, falls back to the source model.
        if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < 4)
            return QString::fromUtf8(titulos[seccion]);
        return QIdentityProxyModel::headerData(seccion, orientacion, rol);
    }
};

// Shows a chooser of our own (the same on every desktop) with the Spanish, readable list.
QString Elegir(const QString& titulo, const QString& carpeta, const QString& filtro, QFileDialog::FileMode modo,
               QFileDialog::AcceptMode aceptar) {
    // Parented to the active window so that it opens over it.
    QFileDialog d(QApplication::activeWindow(), titulo, carpeta, filtro);
    // The non-native dialog is needed because setProxyModel only applies to Qt's widget dialog.
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setFileMode(modo);
    d.setAcceptMode(aceptar);
    if (modo == QFileDialog::Directory) d.setOption(QFileDialog::ShowDirsOnly, true);
    d.setLocale(QLocale(QLocale::Spanish, QLocale::Bolivia));
    // The dialog owns the proxy, so it is freed when the dialog goes out of scope.
    d.setProxyModel(new ModeloArchivos(&d));
    d.setViewMode(QFileDialog::Detail);
    d.resize(860, 500);
    // The name column takes the spare width and the other three shrink to their contents; this
    // step is skipped quietly if the view is not found.
    if (auto* lista = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* h = lista->header();
        h->setStretchLastSection(false);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < 4; ++c) h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    // Cancel and an empty selection both give an empty path.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
    return d.selectedFiles().first();
}

class DialogosQt final : public Dialogos {
public:
    void Mensaje(TipoMensaje tipo, const QString& texto) override {
        // The unique_ptr frees the box after exec, because CrearCajaMensaje hands ownership to the
        // caller.
        std::unique_ptr<QMessageBox> caja(CrearCajaMensaje(tipo, texto, false));
        caja->exec();
    }
    bool Pregunta(TipoMensaje icono, const QString& texto) override { return Preguntar(icono, texto, QMessageBox::Yes); }
    bool PreguntaNo(TipoMensaje icono, const QString& texto) override { return Preguntar(icono, texto, QMessageBox::No); }
    QString AbrirArchivo(const QString& titulo, const QString& filtro, const QString& carpeta) override {
        return Elegir(titulo, carpeta, filtro, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
    }
    QString GuardarArchivo(const QString& titulo, const QString& filtro, const QString& ruta) override {
        return Elegir(titulo, ruta, filtro, QFileDialog::AnyFile, QFileDialog::AcceptSave);
    }
    QString ElegirCarpeta(const QString& titulo, const QString& carpeta) override {
        return Elegir(titulo, carpeta, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen);
    }

private:
    static bool Preguntar(TipoMensaje icono, const QString& texto, QMessageBox::StandardButton porDefecto) {
        std::unique_ptr<QMessageBox> caja(CrearCajaMensaje(icono, texto, true));
        // Overrides the Yes default that CrearCajaMensaje sets, which is what lets PreguntaNo put
        // No on Enter.
        caja->setDefaultButton(porDefecto);
        return caja->exec() == QMessageBox::Yes;
    }
};

// A static object, so the fallback that actual points to exists before any call.
DialogosQt produccion;
Dialogos* actual = &produccion;

} // namespace

QMessageBox* CrearCajaMensaje(TipoMensaje tipo, const QString& texto, bool pregunta) {
    auto* caja = new QMessageBox(Icono(tipo), QStringLiteral("PLUVA"), texto,
                                 pregunta ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                                 QApplication::activeWindow());
    if (pregunta) caja->setDefaultButton(QMessageBox::Yes);
    return caja;
}

Dialogos& ObtenerDialogos() { return *actual; }
void FijarDialogos(Dialogos* dialogos) { actual = dialogos ? dialogos : &produccion; }

} // namespace pluva
