/*
 * Shows one saved prescription/receipt read-only and prints it through ImprimirRecetario. The
 * constructor builds read-only boxes, placed in a grid of caption and box pairs, and two grids.
 * CargarRecetario must then be called with an outflow id. It reads the header first, then the
 * services using that header's finId and prgId, then the supply lines, and fills the boxes, the
 * people boxes, both grids and the totals row. Printing uses what that load stored: the ids, the
 * box texts, the service rows as read, the totals cell and the line count.
 */
#include "documents/FrmOtrRre.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "documents/movimiento_vista.h"
#include "documents/recetario_vista.h"
#include "documents/totales_grilla.h"
#include "platform/grilla.h"
#include "ui/recetario_impreso.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// The service grid has six columns, with PreSbs given width 0. The supply grid has eight, and the
// total is in column 7.
const std::vector<int> kAnchosAtenciones = {900, 10030, 300, 300, 750, 0};
const std::vector<int> kAnchosSuministros = {900, 5180, 2000, 1200, 750, 750, 830, 870};

void TitulosAtenciones(Grilla& g) {
    ConfigurarEncabezadoGrilla(g, {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("N"), QStringLiteral("R"),
                                   QStringLiteral("Nro."), QStringLiteral("PreSbs")});
    ConfigurarAnchosGrilla(g, kAnchosAtenciones);
}

void TitulosSuministros(Grilla& g) {
    ConfigurarEncabezadoGrilla(g, {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Nº de Lote"),
                                   QStringLiteral("Fecha Vto."), QStringLiteral("Recet."), QStringLiteral("Dispen."),
                                   QStringLiteral("C./Unit."), QStringLiteral("C./Total")});
    ConfigurarAnchosGrilla(g, kAnchosSuministros);
}

} // namespace

FrmOtrRre::FrmOtrRre(const QString& clave, QWidget* llamador)
    : VisorDocumento(clave, "FrmOtrRre", llamador) {
    setWindowTitle(QStringLiteral("Recetario/Recibo"));
    // Every box allows 250 characters and is read-only; caracteres sets only its width.
    const auto caja = [this](const char* nombre, int caracteres) {
        QLineEdit* t = CrearTexto(this, nombre, 250);
        t->setReadOnly(true);
        FijarCaracteres(t, caracteres);
        return t;
    };
    TxtNro = caja("TxtNro", 10);
    TxtDoc = caja("TxtDoc", 12);
    TxtFin = caja("TxtFin", 14);
    TxtPrg = caja("TxtPrg", 14);
    TxtReg = caja("TxtReg", 10);
    TxtAte = caja("TxtAte", 10);
    TxtAlt = caja("TxtAlt", 10);
    personas_.TxtPac = caja("TxtPac", 60);
    personas_.TxtIde = caja("TxtIde", 12);
    personas_.TxtAfi = caja("TxtAfi", 14);
    personas_.TxtOtr = caja("TxtOtr", 12);
    personas_.TxtDom = caja("TxtDom", 40);
    personas_.TxtPsr = caja("TxtPsr", 36);
    personas_.TxtDsr = caja("TxtDsr", 36);
    TxtObs = caja("TxtObs", 60);
    VfxDia = CrearGrilla(this, "VfxDia");
    VfxSum = CrearGrilla(this, "VfxSum");
    CmdImprimir = CrearBotonAyuda(this, "CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* raiz = new QVBoxLayout(this);
    auto* datos = new QGridLayout;
    int fila = 0;
    // Pair column c puts its caption in grid column 2c, aligned right, and its box in 2c+1
    // spanning abarca columns. For example, par(2, "Dispensador:", TxtDsr, 3) puts the caption in
    // column 4 and the box across columns 5 to 7.
    const auto par = [&](int columna, const char* etiqueta, QLineEdit* t, int abarca = 1) {
        datos->addWidget(new QLabel(QString::fromUtf8(etiqueta), this), fila, columna * 2, Qt::AlignRight);
        datos->addWidget(t, fila, columna * 2 + 1, 1, abarca);
    };
    par(0, "Nº:", TxtNro);
    par(1, "Nº Doc.:", TxtDoc);
    par(2, "F. / Reposición:", TxtFin);
    par(3, "Programa:", TxtPrg);
    ++fila;
    par(0, "Fecha Registro:", TxtReg);
    par(1, "Fecha Atención:", TxtAte);
    par(2, "Fecha Alta:", TxtAlt);
    ++fila;
    par(0, "Paciente:", personas_.TxtPac, 5);
    ++fila;
    par(0, "Doc. Identidad:", personas_.TxtIde);
    par(1, "Cód. Afiliación:", personas_.TxtAfi);
    par(2, "Otro Registro:", personas_.TxtOtr);
    ++fila;
    par(0, "Dirección:", personas_.TxtDom, 5);
    ++fila;
    par(0, "Prescriptor:", personas_.TxtPsr, 3);
    par(2, "Dispensador:", personas_.TxtDsr, 3);
    raiz->addLayout(datos);
    raiz->addWidget(VfxDia);
    raiz->addWidget(VfxSum, 1);
    AgregarPie(raiz, TxtObs, CmdImprimir, CmdCancelar);

    FijarAnchoDisenado(VfxDia, kAnchosAtenciones);
    FijarAnchoDisenado(VfxSum, kAnchosSuministros);
    TitulosAtenciones(*VfxDia);
    TitulosSuministros(*VfxSum);
    // Both grids show their selection only while they have focus.
    for (Grilla* g : {VfxDia, VfxSum}) g->SetResaltarSoloConFoco(true);
    ConectarGrillas(VfxDia, VfxSum, CmdImprimir, CmdCancelar);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmOtrRre::CmdImprimir_Click);
}

void FrmOtrRre::CargarRecetario(int salId) {
    salId_ = salId;
    // The grids are disabled and their titles set again before loading, so a second call starts
    // from fresh headers.
    DeshabilitarGrilla(*VfxDia);
    DeshabilitarGrilla(*VfxSum);
    TitulosAtenciones(*VfxDia);
    TitulosSuministros(*VfxSum);
    RecetarioVista r;
    FilasLista atenciones, suministros;
    Datos().Ejecutar([&](Conexion& db) {
        // The header is read first because the services query needs its finId and prgId. If
        // Ejecutar fails, r keeps its default values and both row lists stay empty.
        r = LeerRecetarioVista(db, salId);
        atenciones = LeerAtencionesRecetario(db, salId, r.finId, r.prgId);
        suministros = LeerSuministrosRecetario(db, salId);
    });
    finId_ = r.finId;
    TxtNro->setText(r.numero);
    TxtDoc->setText(r.documento);
    TxtFin->setText(r.fuente);
    TxtPrg->setText(r.programa);
    TxtReg->setText(r.registro);
    TxtAte->setText(r.atencion);
    TxtAlt->setText(r.alta);
    TxtObs->setText(r.observacion);
    MostrarPersonasRecetario(personas_, r);
    // The rows are copied before columns 2 and 3 are turned into check boxes, so printing gets the
    // marks as read.
    atenciones_ = atenciones;
    AgregarFilas(*VfxDia, atenciones);
    AgregarFilas(*VfxSum, suministros);
    lineas_ = static_cast<int>(suministros.size());
    // With no supply lines, NumeroRegistros keeps its earlier value.
    if (lineas_ > 0) NumeroRegistros = lineas_;
    FormatearColumnaCasilla(*VfxDia, 2);
    FormatearColumnaCasilla(*VfxDia, 3);
    HabilitarGrilla(*VfxDia);
    HabilitarGrilla(*VfxSum);
    // The totals row sums column 7 and becomes the last row, which CmdImprimir_Click reads back.
    AgregarFilaTotales(*VfxSum, 7, TotalFormateado(suministros, 7));
}

void FrmOtrRre::CmdImprimir_Click() {
    // Printing needs at least one supply line from the last load.
    if (lineas_ == 0) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay registros para imprimir."));
        return;
    }
    setEnabled(false);
    // The total is read from column 7 of the last row, the totals row added by CargarRecetario.
    ImprimirRecetario({salId_, finId_, TxtNro->text(), TxtDoc->text(), TxtFin->text(), TxtPrg->text(), TxtAte->text(),
                       TxtAlt->text(), TxtReg->text(), TxtObs->text(), VfxSum->TextMatrix(VfxSum->Rows() - 1, 7)},
                      personas_, atenciones_, lineas_);
    setEnabled(true);
    CmdImprimir->setFocus();
}

} // namespace pluva
