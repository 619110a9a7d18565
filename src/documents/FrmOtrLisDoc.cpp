#include "documents/FrmOtrLisDoc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "documents/FrmOtrMov.h"
#include "documents/FrmOtrRre.h"
#include "documents/totales_grilla.h"
#include "domain/bandas.h"
#include "platform/grilla.h"
#include "platform/modal.h"
#include "platform/reloj.h"
#include "ui/controles.h"
#include "ui/menu_grilla.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// The lots by their expiry (column `columna`) against today, through the domain's bands:
// the whole row takes the band's colour; more than a year keeps the grid's white.
void ColorearLotesPorVencimiento(Grilla& grilla, int columna, const QDate& hoy) {
    for (int f = 1; f < grilla.Rows(); ++f) {
        const QString texto = grilla.TextMatrix(f, columna);
        QDate vence = TextoAFecha(texto);
        if (!vence.isValid()) vence = IsoAFecha(texto);
        const BandaVencimiento banda = ClasificarVencimiento(vence, hoy);
        if (banda != BandaVencimiento::MasDeUnAnio) ColorearFila(grilla, f, ColorVencimiento(banda), true);
    }
}

} // namespace

FrmOtrLisDoc::FrmOtrLisDoc(const QString& clave, QWidget* llamador, const PeticionReferencia& peticion)
    : MarcoListaDocumentos(clave, "FrmOtrLisDoc", llamador, QStringLiteral("  Lista de Documentos de Referencia"), true),
      peticion_(peticion),
      diseno_(BuscarDisenoReferencia(peticion_.lista)),
      numeroRegistros_(NumeroRegistros) {
    TxtCod = CrearTexto(this, "TxtCod", 50);
    TxtNom = CrearTexto(this, "TxtNom", 200);
    for (QLineEdit* t : {TxtCod, TxtNom}) {
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
    }
    TxtCod->setText(peticion_.codigo);
    TxtNom->setText(peticion_.nombre);
    TxtCod->setMaximumWidth(TxtCod->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Código:"), this));
    fila->addWidget(TxtCod);
    fila->addWidget(new QLabel(QStringLiteral("Descripción:"), this));
    fila->addWidget(TxtNom, 1);
    Disposicion()->insertLayout(1, fila);
    CmdAceptar->hide();
    FijarTresCajas(TresCajasReferencia);
    connect(VfxLis, &QTableWidget::cellDoubleClicked, this, [this](int, int) { VfxLis_DblClick(); });
    // The grid menu tells the kind's colours and, where a row opens its document, that a
    // double click on any column does.
    disconnect(VfxLis, &Grilla::MenuSolicitado, this, nullptr);
    connect(VfxLis, &Grilla::MenuSolicitado, this, [this](const QPoint& p) { VfxLis_Menu(p); });
    if (diseno_) FijarAnchoDisenado(VfxLis, diseno_->anchos);
    Abrir(QString(), QString(), diseno_ ? diseno_->columnasBusqueda : QStringList(), diseno_ ? diseno_->columnaInicial : -1);
}

void FrmOtrLisDoc::done(int resultado) {
    NumeroRegistros = numeroRegistros_;
    MarcoListaDocumentos::done(resultado);
}

void FrmOtrLisDoc::ConfigurarGrilla() {
    if (!diseno_) {
        LimpiarGrilla(*VfxLis, false);
        return;
    }
    ConfigurarEncabezadoGrilla(*VfxLis, diseno_->titulos);
    ConfigurarAnchosGrilla(*VfxLis, diseno_->anchos);
}

void FrmOtrLisDoc::CargarLista(Conexion& db, bool busqueda) {
    // A search leaves no row chosen: "&Aceptar" takes only a row of the new list.
    if (busqueda) HabilitarGrilla(*VfxLis);
    if (!diseno_) return;
    const FilasLista filas = ListarDocumentosReferencia(db, peticion_, Busqueda(busqueda));
    MostrarFilas(filas, busqueda, diseno_->vacio, diseno_->sinResultado);
    // The lots by expiry against today (a lot expired on the 5th is red on the 20th).
    if (diseno_->vencimiento) ColorearLotesPorVencimiento(*VfxLis, 3, Hoy());
    if (diseno_->columnaTotal >= 0) AgregarFilaTotales(*VfxLis, diseno_->columnaTotal, TotalReferencia(filas, diseno_->columnaTotal));
}

MenuGrillaReferencia FrmOtrLisDoc::MenuGrilla() const {
    if (diseno_ && diseno_->vencimiento)
        return {LeyendaVencimiento(QStringLiteral("Rojo: (Vencido)")) + QLatin1Char('\n') + QString::fromUtf8(LeyendaTotales), {}};
    return {QString::fromUtf8(LeyendaTotales), {QStringLiteral("Cualquiera")}};
}

void FrmOtrLisDoc::VfxLis_Menu(const QPoint& posicion) {
    const MenuGrillaReferencia menu = MenuGrilla();
    MostrarMenuGrillaDobleClic(*VfxLis, posicion, windowTitle(), menu.leyenda, menu.dobleClic);
}

void FrmOtrLisDoc::VfxLis_DblClick() {
    if (!diseno_ || diseno_->visor == VisorReferencia::Ninguno) return;
    const int fila = VfxLis->Row();
    if (fila < 1 || fila >= VfxLis->Rows() || !(Val(VfxLis->TextMatrix(fila, 0)) > 0)) return;
    const int id = static_cast<int>(Val(VfxLis->TextMatrix(fila, diseno_->columnaDocumento)));
    // The viewers keep and give back their own row count; the list stays as it was.
    if (diseno_->visor == VisorReferencia::Recetario) {
        FrmOtrRre visor(QStringLiteral("OtrRre"), this);
        visor.CargarRecetario(id);
        MostrarModal(visor);
        return;
    }
    FrmOtrMov visor(QStringLiteral("OtrMov"), this);
    visor.CargarVentana(diseno_->visor == VisorReferencia::Entrada    ? QStringLiteral("OtrMovEnt")
                        : diseno_->visor == VisorReferencia::Positivo ? QStringLiteral("OtrMovPos")
                                                                      : QStringLiteral("OtrMovNeg"),
                        id);
    MostrarModal(visor);
}

} // namespace pluva
