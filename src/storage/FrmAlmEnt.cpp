/*
 * Specialises the shared ingreso window for stock entries. It adds four hidden grid columns and
 * supplies the entry-specific id, valuation rules, questions and saving. Nuevo pops the MnuEnt
 * menu and then reads AccionMenu. "Manual" starts an empty voucher. "Archivo" reads a .dis
 * delivery file, checks it, asks before loading a repeated delivery, and fills the grid from its
 * lines.
 */
#include "storage/FrmAlmEnt.h"

#include "core/copia_progreso.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "core/combos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/menus_emergentes.h"
#include "core/rutas.h"
#include "domain/establecimiento.h"
#include "domain/ids.h"
#include "platform/dialogos.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "storage/distribucion_archivo.h"
#include "storage/distribucion_rechazo.h"
#include "storage/entradas.h"
#include "storage/impresion_comprobantes.h"

namespace pluva {

FrmAlmEnt::FrmAlmEnt(const QString& clave, QWidget* padre)
    : VentanaIngreso(clave, "FrmAlmEnt", padre, "VfxEnt", 20, false) {
    setWindowTitle(QStringLiteral("Almacenamiento > Entradas"));
}

QStringList FrmAlmEnt::TitulosGrilla() const {
    return VentanaIngreso::TitulosGrilla() +
           QStringList{QStringLiteral("SelTip"), QStringLiteral("SelNom"), QStringLiteral("SelFof"), QStringLiteral("SelCon")};
}

// Appends four widths of 0 to match the four extra titles, which keeps those columns out of sight.
std::vector<int> FrmAlmEnt::AnchosGrilla() const {
    std::vector<int> anchos = VentanaIngreso::AnchosGrilla();
    anchos.insert(anchos.end(), {0, 0, 0, 0});
    return anchos;
}

// Only a line saved with a value above zero can prompt; a zero or negative saved value never does,
// whatever ValorizaEntrada says.
bool FrmAlmEnt::PreguntarValorizar(double guardado, double unitario) const {
    return guardado > 0 && ValorizaEntrada(guardado, unitario);
}

bool FrmAlmEnt::Valoriza(double guardado, double unitario) const { return ValorizaEntrada(guardado, unitario); }

int FrmAlmEnt::GenerarId(Conexion& db) const { return GenerarIdEntrada(db); }

void FrmAlmEnt::CmdNuevo_Click() {
    // The establishment loads first; a rejection is shown but does not stop the menu from popping.
    Datos().Ejecutar([](Conexion& db) {
        if (const Veredicto aviso = CargarEstablecimiento(db)) MostrarRechazo(*aviso);
    });
    // Both are reset before the menu pops, so closing it without a choice leaves AccionMenu at "0"
    // and neither branch runs.
    OpcionMenu = 0;
    AccionMenu = QStringLiteral("0");
    MostrarMenuEmergente(PropietarioMenu::Fijo, QStringLiteral("MnuEnt"), CmdNuevo->mapToGlobal(QPoint(0, -60)));
    if (AccionMenu == QStringLiteral("Manual")) {
        setWindowTitle(QStringLiteral("Almacenamiento > Entradas (Registro Manual)"));
        NuevoComprobante();
    } else if (AccionMenu == QStringLiteral("Archivo")) {
        CargarArchivoDistribucion();
    }
}

// The title changes before the file is chosen, so it stays changed even when the dialog returns no
// path.
void FrmAlmEnt::CargarArchivoDistribucion() {
    setWindowTitle(QStringLiteral("Almacenamiento > Entradas (Archivo de Distribución)"));
    const QString ruta = ObtenerDialogos().AbrirArchivo(QStringLiteral("Abrir Archivo de Distribución"),
                                                        QStringLiteral("Archivo de Distribución (*.dis)"),
                                                        RutaPrograma(QString()));
    if (ruta.isEmpty()) return;
    LecturaDistribucion lectura;
    // A long delivery shows the progress window once its reading takes more than a moment.
    if (!Datos().Ejecutar([&](Conexion& db) {
            TrabajarConProgreso(
                QStringLiteral("Leyendo el archivo de distribución..."),
                [&](const AvisoCopia& aviso) {
                    lectura = LeerArchivoDistribucion(db, ruta, CodigoEstablecimiento, Hoy(),
                                                      [&aviso](int porcentaje) { aviso(porcentaje); });
                },
                this);
        }))
        return;
    // A rejected file disables Aceptar and stops before anything is shown.
    if (const Veredicto rechazo = RechazoLecturaDistribucion(lectura, ruta)) {
        MostrarRechazo(*rechazo);
        CmdAceptar->setEnabled(false);
        return;
    }
    // Entering the same delivery twice doubles the stock: asked, No by default.
    if (lectura.entradaAnterior > 0 &&
        !MostrarMensajePreguntaNo(QStringLiteral("La distribución Nº Doc: ") + QString::number(lectura.cabecera.documento) +
                                      QStringLiteral(" ya fue registrada en la entrada Nº ") +
                                      QString::number(lectura.entradaAnterior) +
                                      QStringLiteral(".\n\nSi la registra otra vez, su saldo se duplicará.\n"
                                                     "¿Desea cargarla de todas formas?"),
                                  QStringLiteral("Exc")))
        return;
    MostrarDistribucion(lectura);
    // Lines the reader rejected are reported only after the accepted ones are shown.
    if (!lectura.rechazadas.empty()) MostrarMensajeAdvertencia(MensajeLineasRechazadas(lectura.rechazadas));
}

void FrmAlmEnt::MostrarDistribucion(const LecturaDistribucion& l) {
    // Clears and rebuilds the grid, then prepares the window from the database; if that call
    // fails, nothing from the file is filled in.
    Vaciar();
    DisponerGrillas();
    if (!Datos().Ejecutar([this](Conexion& db) { Preparar(db); })) return;
    Preparado();
    TxtDoc->setText(QString::number(l.cabecera.documento));
    SeleccionarComboDato(CboFin, l.cabecera.finId);
    SeleccionarComboDato(CboPrg, l.cabecera.prgId);
    TxtObs->setText(l.cabecera.observacion.left(TxtObs->maxLength()));
    for (const LineaDistribucion& d : l.lineas) {
        // Each delivery line adds one row at the end and fills its 16 cells in the order listed.
        const int fila = Vfx->Rows();
        Vfx->SetRows(fila + 1);
        const QStringList celdas{QString::number(d.selId),
                                 d.codigo,
                                 d.descripcion,
                                 d.lote,
                                 d.generico,
                                 d.nacional,
                                 d.vencimiento.toString(QStringLiteral("dd/MM/yyyy")),
                                 QString::number(d.cantidad),
                                 d.costo,
                                 d.total,
                                 d.valoriza ? QStringLiteral("1") : QStringLiteral("0"),
                                 d.costoValorizado,
                                 QString::number(d.tipo),
                                 d.nombre,
                                 d.forma,
                                 d.concentracion};
        for (int c = 0; c < celdas.size(); ++c) Vfx->SetTextMatrix(fila, c, celdas.at(c));
    }
    FijarEstado(EstadoRegistro::Edicion);
    // The loop starts at row 1. Cell 10 holds the valoriza flag written above, so every line with
    // valoriza true is painted blue.
    for (int fila = 1; fila < Vfx->Rows(); ++fila)
        if (Vfx->TextMatrix(fila, 10) == QStringLiteral("1")) ColorearFila(*Vfx, fila, ColorAzulValorizado, false);
    CalcularTotal();
    CmdProveedor->setFocus();
}

bool FrmAlmEnt::Validar() {
    return ValidarDocumento(QStringLiteral("¿Esta seguro que desea guardar la entrada con un solo suministro?"),
                            QStringLiteral("AlmEnt"));
}

// Returned in this order; the second question restates the total exactly as TxtTot shows it, in
// Bs.
std::vector<VentanaComprobante::Pregunta> FrmAlmEnt::PreguntasGuardar() const {
    return {{QStringLiteral("¿Desea guardar los registros de la entrada Nº Doc: ") + TxtDoc->text() + QStringLiteral(" para ") +
                 CboFin->currentText() + QStringLiteral(" ") + CboPrg->currentText() + QStringLiteral("?"),
             QStringLiteral("Que")},
            {QStringLiteral("¿Esta totalmente seguro que el monto total de su factura o documento es de ") + TxtTot->text() +
                 QStringLiteral(" Bs.?"),
             QStringLiteral("Exc")}};
}

// Builds the entry from the window's fields and grid lines and saves it through the given
// connection. The result goes to TomarGuardado before success is reported.
bool FrmAlmEnt::GuardarComprobante(Conexion& db) {
    Entrada e;
    e.id = IdDocumento();
    e.proId = IdProveedor();
    e.repId = IdRepresentante();
    e.documento = TxtDoc->text();
    e.finId = FuenteElegida();
    e.prgId = ProgramaElegido();
    e.fecha = DtpFch->Fecha();
    e.observacion = TxtObs->text();
    e.lineas = LineasIngreso();
    const ResultadoGuardado r = GuardarEntrada(db, e);
    TomarGuardado(r);
    return r.guardado;
}

QString FrmAlmEnt::MensajeGuardado() const {
    return QStringLiteral("La entrada Nº Doc: ") + TxtDoc->text() + QStringLiteral(" se guardó correctamente.");
}

void FrmAlmEnt::ImprimirComprobante() { ::pluva::ImprimirComprobante(Impresion(TipoComprobante::Entrada)); }

} // namespace pluva
