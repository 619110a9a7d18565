/*
 * Shows one saved movement document read-only and prints it. The constructor builds the widgets
 * and layout once, and CargarVentana must then be called with a kind and an id. It looks up the
 * kind's layout (DisenoMovimientoVista), clears every field, reads the header and lines, and fills
 * the header grid, the line grid and its totals row. CmdImprimir_Click relies on what
 * CargarVentana left behind: the layout, the id, the line count and the totals cell. It sends the
 * kind's line query, together with the header values, to ExportarReporteConsulta.
 */
#include "documents/FrmOtrMov.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "documents/totales_grilla.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// There are nine widths, one per title, and column 8 (C./Total) holds the figure that gets
// totalled.
const std::vector<int> kAnchosLineas = {900, 3450, 1500, 1500, 1040, 1200, 880, 1000, 1000};

QStringList TitulosLineas() {
    return {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Form F./Pres."),
            QStringLiteral("Con./Unid."), QStringLiteral("Lote"), QStringLiteral("Fecha Vto."),
            QStringLiteral("Cantidad"), QStringLiteral("C./Unitario"), QStringLiteral("C./Total")};
}

} // namespace

FrmOtrMov::FrmOtrMov(const QString& clave, QWidget* llamador)
    : VisorDocumento(clave, "FrmOtrMov", llamador) {
    setWindowTitle(QStringLiteral("Movimiento"));
    PicTit = new QLabel(this);
    PicTit->setObjectName(QStringLiteral("PicTit"));
    // The title picture stays hidden until CargarVentana loads one that can be read.
    PicTit->hide();
    TxtNro = CrearTexto(this, "TxtNro", 20);
    TxtDoc = CrearTexto(this, "TxtDoc", 50);
    TxtObs = CrearTexto(this, "TxtObs", 250);
    for (QLineEdit* t : {TxtNro, TxtDoc, TxtObs}) t->setReadOnly(true);
    VfxCab = CrearGrilla(this, "VfxCab");
    VfxSum = CrearGrilla(this, "VfxSum");
    CmdImprimir = CrearBotonAyuda(this, "CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* numeros = new QHBoxLayout;
    numeros->addWidget(new QLabel(QStringLiteral("Nº:"), this));
    numeros->addWidget(TxtNro);
    numeros->addWidget(new QLabel(QStringLiteral("Nº Doc.:"), this));
    numeros->addWidget(TxtDoc);
    numeros->addStretch();
    raiz->addLayout(numeros);
    raiz->addWidget(VfxCab);
    raiz->addWidget(VfxSum, 1);
    AgregarPie(raiz, TxtObs, CmdImprimir, CmdCancelar);

    FijarCaracteres(TxtNro, 8);
    FijarCaracteres(TxtDoc, 14);
    FijarAnchoDisenado(VfxSum, kAnchosLineas);
    ConfigurarGrillaDosColumnas(*VfxCab, 3000, 9300);
    // Six rows are set here only to size the header grid: its height is fixed to six rows plus the
    // frame on both sides, so with 20-pixel rows and a 1-pixel frame it is 122.
    VfxCab->SetRows(6);
    VfxCab->setFixedHeight(VfxCab->verticalHeader()->defaultSectionSize() * 6 + 2 * VfxCab->frameWidth());
    ConfigurarEncabezadoGrilla(*VfxSum, TitulosLineas());
    ConfigurarAnchosGrilla(*VfxSum, kAnchosLineas);

    ConectarGrillas(VfxCab, VfxSum, CmdImprimir, CmdCancelar);
    // Only "&Imprimir" is connected here; "&Cancelar" is wired through ConectarGrillas.
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmOtrMov::CmdImprimir_Click);
}

void FrmOtrMov::CargarVentana(const QString& tipo, int id) {
    // Every field is reset before the kind is checked, so an unknown kind leaves an empty window
    // and a null diseno_ that printing refuses.
    diseno_ = BuscarMovimientoVista(tipo);
    id_ = id;
    cabecera_ = {};
    lineas_ = 0;
    DeshabilitarGrilla(*VfxCab);
    DeshabilitarGrilla(*VfxSum);
    VfxCab->SetRows(0);
    ConfigurarGrillaDosColumnas(*VfxCab, 3000, 9300);
    ConfigurarEncabezadoGrilla(*VfxSum, TitulosLineas());
    ConfigurarAnchosGrilla(*VfxSum, kAnchosLineas);
    TxtNro->clear();
    TxtDoc->clear();
    TxtObs->clear();
    if (!diseno_) return;
    setWindowTitle(diseno_->titulo);
    const QPixmap dibujo(RutaPrograma(QStringLiteral("Imagenes/") + diseno_->imagen));
    PicTit->setPixmap(dibujo);
    // A QPixmap that fails to load is null, and then the picture stays hidden.
    PicTit->setVisible(!dibujo.isNull());
    FilasLista lineas;
    // If Ejecutar fails, cabecera_ and lineas stay empty, which leads to the "No hay suministros"
    // message at the end.
    Datos().Ejecutar([&](Conexion& db) {
        cabecera_ = LeerCabeceraMovimiento(db, *diseno_, id);
        lineas = LeerLineasMovimiento(db, *diseno_, id);
    });
    TxtNro->setText(QString::number(id));
    TxtDoc->setText(cabecera_.documento);
    VfxCab->SetRows(static_cast<int>(diseno_->etiquetas.size()));
    for (int f = 0; f < diseno_->etiquetas.size(); ++f) {
        VfxCab->SetTextMatrix(f, 0, diseno_->etiquetas.at(f));
        // QStringList::value gives an empty string when the header has fewer values than the
        // layout has labels.
        VfxCab->SetTextMatrix(f, 1, cabecera_.valores.value(f));
    }
    // The rows just added take the columns' alignment: captions right, values left.
    VfxCab->SetColAlignment(0, AlinDerechaCentro);
    VfxCab->SetColAlignment(1, AlinIzquierdaCentro);
    TxtObs->setText(cabecera_.observacion);
    AgregarFilas(*VfxSum, lineas);
    lineas_ = static_cast<int>(lineas.size());
    // With no lines, NumeroRegistros keeps its earlier value.
    if (lineas_ > 0) NumeroRegistros = lineas_;
    HabilitarGrilla(*VfxCab);
    HabilitarGrilla(*VfxSum);
    // The totals row is added last and sums column 8 of the lines read, so it becomes the grid's
    // final row.
    AgregarFilaTotales(*VfxSum, 8, TotalFormateado(lineas, 8));
    if (lineas.empty()) MostrarMensajeInformacion(QStringLiteral("No hay suministros registrados."));
}

void FrmOtrMov::CmdImprimir_Click() {
    // Printing needs both a known kind and at least one line from the last load.
    if (!diseno_ || lineas_ == 0) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay registros para imprimir."));
        return;
    }
    QStringList valores;
    // The header values are taken from the grid as shown, one per header row.
    for (int f = 0; f < VfxCab->Rows(); ++f) valores << VfxCab->TextMatrix(f, 1);
    const auto ranuras = ParametrosImpresionMovimiento(*diseno_, TxtNro->text(), TxtDoc->text(), valores,
                                                     VfxSum->TextMatrix(VfxSum->Rows() - 1, 8), TxtObs->text());
    NumeroRegistros = lineas_;
    const Sentencia s = ConsultaLineasMovimiento(*diseno_, id_);
    PeticionReporte peticion{s.sql, s.parametros, QStringLiteral("\\Reportes\\") + diseno_->claveReporte + QStringLiteral(".kvx"),
                             12, true, true, diseno_->claveReporte, true};
    // ranuras[0] is not copied; each slot from 1 onward fills the report value with the same
    // index.
    for (std::size_t i = 1; i < ranuras.size(); ++i) peticion.Valor(static_cast<int>(i)) = ranuras[i];
    // The window stays disabled while the export runs, so no second print can start.
    setEnabled(false);
    ExportarReporteConsulta(peticion);
    setEnabled(true);
    CmdImprimir->setFocus();
}


} // namespace pluva
