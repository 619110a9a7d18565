/*
 * Deletes recorded documents from the end of their history, per key: stock movements
 * ("AdmEliMov"), or internal distributions with variable or fixed balance. "&Nuevo" lists the
 * candidates into documentos_ or distribuciones_ and enables deleting. "&Eliminar" (or the Delete
 * key) checks the chosen row, asks twice and deletes in one busy database call. A refusal from
 * that call is shown and the list is read again. For stock movements only the newest document (row
 * 1) may go, and its stages drive a progress bar and the optional stage observer. "&Cancelar"
 * unloads the list, or closes the window when nothing is loaded.
 */
#include "admin/FrmAdmEli.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/FrmOtrLog.h"
#include "core/ayudas.h"
#include "core/copia_progreso.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "domain/saldos.h"
#include "platform/grilla.h"
#include "ui/cajas.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// The first four identifier columns and the final "Sts" column have zero width; the remaining
// widths match the visible movement columns.
const std::vector<int> kAnchosMovimientos = {0, 0, 0, 0, 1000, 2200, 2800, 4450, 750, 2500, 1000, 0};
const std::vector<int> kAnchosDistribuciones = {700, 1000, 2000, 2000, 3100, 4950, 1000};

// Every key except "AdmEliMov" is treated as a distribution list.
bool Distribuciones(const QString& clave) { return clave != QLatin1String("AdmEliMov"); }

QString Titulo(const QString& clave) {
    if (clave == QLatin1String("AdmEliMov")) return QStringLiteral("Administración > Eliminaciones > Movimiento de Suministros");
    if (clave == QLatin1String("AdmEliDsv"))
        return QStringLiteral("Administración > Eliminaciones > Distribución Interna (Saldo Variable)");
    if (clave == QLatin1String("AdmEliDsf"))
        return QStringLiteral("Administración > Eliminaciones > Distribución Interna (Saldo Fijo)");
    return QStringLiteral("Administración > Eliminaciones");
}

// How far each stage of a stock document's deletion brings the progress bar (the last one
// fills it).
int PorcentajeEtapa(int etapa) {
    // Each stage maps to a percentage: stage 3 gives 40 and stage 8 gives 100, and any stage
    // outside 0 to 8, such as -1 or 9, also gives 100.
    static constexpr int kPorcentajes[] = {0, 20, 30, 40, 50, 70, 80, 90, 100};
    return etapa >= 0 && etapa <= 8 ? kPorcentajes[etapa] : 100;
}

// Shared by every window of this kind; when set, it is told each stage number after the progress
// bar has moved.
std::function<void(int)> observadorEtapas;

QString Saldo(const QString& clave) {
    return clave == QLatin1String("AdmEliDsv") ? QStringLiteral("saldo variable") : QStringLiteral("saldo fijo");
}

} // namespace

// Replaces the observer for all later deletions; passing an empty function stops the reports.
void FrmAdmEli::FijarObservadorEtapas(std::function<void(int etapa)> observador) { observadorEtapas = std::move(observador); }

FrmAdmEli::FrmAdmEli(const QString& clave, QWidget* padre) : VentanaTrabajo(clave, "FrmAdmEli", padre) {
    setWindowTitle(Titulo(clave));
    PicTit = CrearImagenTitulo(this, clave + QStringLiteral(".jpg"));
    VfxEli = CrearGrilla(this, "VfxEli");
    // The designed widths are chosen from the key before any list is loaded.
    FijarAnchoDisenado(VfxEli, Distribuciones(clave) ? kAnchosDistribuciones : kAnchosMovimientos);
    CmdNuevo = CrearBotonAyuda(this, "CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU4"));
    CmdEliminar =
        CrearBotonAyuda(this, "CmdEliminar", QStringLiteral("&Eliminar"), QStringLiteral("Eliminar el registro seleccionado."));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmEli::CmdNuevo_Click);
    connect(CmdEliminar, &QPushButton::clicked, this, &FrmAdmEli::CmdEliminar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmEli::CmdCancelar_Click);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    raiz->addWidget(VfxEli, 1);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdEliminar, CmdCancelar});

    InstalarFoco(VfxEli);
    ConectarGrillaVentana(this, *VfxEli, true);
    // Delete in the grid acts like the "&Eliminar" button and is consumed, so the grid does not
    // handle it as well.
    connect(VfxEli, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_Delete) return;
        VfxEli->ConsumirTecla();
        CmdEliminar_Click();
    });

    LimpiarGrilla(*VfxEli, false);
    DeshabilitarGrilla(*VfxEli);
    VfxEli->setEnabled(false);
    CmdEliminar->setEnabled(false);
    CmdNuevo->setFocus();
}

// ---- lists

void FrmAdmEli::CmdNuevo_Click() {
    if (Clave() == QLatin1String("AdmEliMov")) {
        // Movements are listed only after the dialog shown by MostrarFrmOtrLog returns true.
        if (MostrarFrmOtrLog(this)) CargarMovimiento();
    } else if (Clave() == QLatin1String("AdmEliDsv")) {
        CargarDistribucionVariable();
    } else if (Clave() == QLatin1String("AdmEliDsf")) {
        CargarDistribucionFijo();
    }
}

void FrmAdmEli::ListarMovimientos(Conexion& db) {
    // The documents are kept in documentos_ in listed order, so grid row 1 is documentos_.front();
    // that is what the newest-only rule below relies on.
    documentos_ = ListarDocumentosEliminables(db);
    LimpiarGrilla(*VfxEli, true);
    ConfigurarEncabezadoGrilla(*VfxEli, {QStringLiteral("EntId"), QStringLiteral("PosId"), QStringLiteral("SalId"),
                                         QStringLiteral("NegId"), QStringLiteral("Fecha"), QStringLiteral("Movimiento"),
                                         QStringLiteral("Sub-Movimiento"), QStringLiteral("Tipo de Movimiento"),
                                         QStringLiteral("Siglas"), QStringLiteral("F. / Reposición"), QStringLiteral("Nº Doc."),
                                         QStringLiteral("Sts")});
    ConfigurarAnchosGrilla(*VfxEli, kAnchosMovimientos);
    std::vector<QStringList> filas;
    for (const DocumentoEliminable& d : documentos_)
        filas.push_back({QString::number(d.entId), QString::number(d.posId), QString::number(d.salId), QString::number(d.negId),
                         FechaATexto(d.fecha), d.movimiento, d.subMovimiento, d.tipoMovimiento, d.siglas, d.fuente, d.numero,
                         QStringLiteral("1")});
    AgregarFilas(*VfxEli, filas);
}

void FrmAdmEli::ListarDistribuciones(Conexion& db) {
    distribuciones_ = Clave() == QLatin1String("AdmEliDsv") ? pluva::ListarDistribucionesVariables(db)
                                                            : pluva::ListarDistribucionesFijas(db);
    LimpiarGrilla(*VfxEli, true);
    ConfigurarEncabezadoGrilla(*VfxEli, {QStringLiteral("Nº"), QStringLiteral("Nº Doc."), QStringLiteral("F. / Reposición"),
                                         QStringLiteral("Programa"), QStringLiteral("Botiquín"), QStringLiteral("Representante"),
                                         QStringLiteral("Fecha")});
    ConfigurarAnchosGrilla(*VfxEli, kAnchosDistribuciones);
    std::vector<QStringList> filas;
    for (const DistribucionEliminable& d : distribuciones_)
        filas.push_back({QString::number(d.id), QString::number(d.id), d.fuente, d.programa, d.botiquin, d.representante,
                         FechaATexto(d.fecha)});
    AgregarFilas(*VfxEli, filas);
}

void FrmAdmEli::CargarMovimiento() {
    if (!Datos().Ejecutar([this](Conexion& db) { ListarMovimientos(db); })) return;
    HabilitarEliminacion();
}

void FrmAdmEli::CargarDistribucionVariable() {
    if (!Datos().Ejecutar([this](Conexion& db) { ListarDistribuciones(db); })) return;
    HabilitarEliminacion();
}

// Both distribution keys load the same way: ListarDistribuciones chooses the variable or fixed
// list from the key.
void FrmAdmEli::CargarDistribucionFijo() { CargarDistribucionVariable(); }

void FrmAdmEli::HabilitarEliminacion() {
    // cargada_ is what lets "&Eliminar" act and what makes "&Cancelar" unload instead of close.
    cargada_ = true;
    HabilitarGrilla(*VfxEli);
    VfxEli->setEnabled(true);
    CmdEliminar->setEnabled(true);
    CmdNuevo->setEnabled(false);
    FijarColorFondo(CmdNuevo, ColorCaraBoton);
}

// ---- deleting

void FrmAdmEli::CmdEliminar_Click() {
    FijarColorFondo(CmdEliminar, ColorCaraBoton);
    if (!cargada_) return;
    if (Distribuciones(Clave()))
        EliminarDistribucion();
    else
        EliminarMovimiento();
}

void FrmAdmEli::EliminarMovimiento() {
    if (documentos_.empty()) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay movimientos para eliminar."));
        return;
    }
    // Only the newest document, chosen in the grid.
    if (!FilaSeleccionada(*VfxEli) || VfxEli->Row() != 1) {
        MostrarMensajeAdvertencia(QStringLiteral("No se puede eliminar movimientos intermendios."));
        VfxEli->setFocus();
        SeleccionarPrimeraFila(*VfxEli);
        return;
    }
    const DocumentoEliminable d = documentos_.front();
    MarcarSeleccionRoja(*VfxEli);
    auto volver = [this] {
        SeleccionarPrimeraFila(*VfxEli);
        VfxEli->setFocus();
    };
    Veredicto mes;
    // A verdict from the month check blocks the deletion, and its refusal is shown before any
    // question is asked.
    if (!Datos().Ejecutar([&](Conexion& db) { mes = VerificarMesEliminacion(db, d.fecha); })) return volver();
    if (mes) {
        MostrarRechazo(*mes, this);
        return volver();
    }
    const QString numero = d.numero;
    // Two questions guard the deletion, and declining either one returns to the list unchanged.
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea eliminar el Nº Doc. (") + numero + QStringLiteral(") de: ") +
                                    d.subMovimiento + QStringLiteral(" por ") + d.tipoMovimiento + QStringLiteral(" de fecha ") +
                                    FechaATexto(d.fecha) + QStringLiteral("?"),
                                QStringLiteral("Que")) ||
        !MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro que desea eliminar el Nº Doc. (") + numero +
                                    QStringLiteral(")?"),
                                QStringLiteral("Exc")))
        return volver();
    // The deletion is one transaction; the progress window shows its stages as they pass,
    // then the list read again and its first row chosen. A refusal (something recorded
    // meanwhile) is shown once the progress window is gone, with the list as it is now.
    std::optional<Rechazo> rechazo;
    bool hecho = false;
    // The deletion, the new listing and the choice of the first row all run inside the progress
    // work, so the bar moves through each stage and reaches the last ones only after the list has
    // been read again.
    TrabajarConProgreso(
        QStringLiteral("Eliminando..."),
        [&](const AvisoCopia& aviso) {
            const auto etapa = [&](int n) {
                aviso(PorcentajeEtapa(n));
                if (observadorEtapas) observadorEtapas(n);
            };
            aviso(0);
            // On a refusal the callback only stores it; it is shown after the progress window has
            // closed.
            hecho = Datos()
                        .Ocupado()
                        .SiRechazo([&](const Rechazo& r) { rechazo = r; })
                        .Ejecutar([&](Conexion& db) {
                            EliminarDocumento(db, d, etapa);
                            ListarMovimientos(db);
                            etapa(EtapaLista);
                        });
            // On failure the stages after the deletion are not reported and the grid is left as it
            // was.
            if (!hecho) return;
            HabilitarEliminacion();
            SeleccionarPrimeraFila(*VfxEli);
            etapa(EtapaSeleccion);
        },
        this, 0);
    if (rechazo) {
        MostrarRechazo(*rechazo, this);
        // After a refusal the list is read again, so it shows what is now recorded.
        Datos().Ejecutar([this](Conexion& db) { ListarMovimientos(db); });
        HabilitarEliminacion();
        return volver();
    }
    if (!hecho) return volver();
    DespuesDeEliminar(QStringLiteral("El movimiento se eliminó correctamente."));
}

void FrmAdmEli::EliminarDistribucion() {
    const QString saldo = Saldo(Clave());
    // A valid selection is a data row from 1 up to the number of loaded distributions; anything
    // else gets the "nothing to delete" warning.
    if (distribuciones_.empty() || !FilaSeleccionada(*VfxEli) || VfxEli->Row() < 1 ||
        VfxEli->Row() > static_cast<int>(distribuciones_.size())) {
        MostrarMensajeAdvertencia(QStringLiteral("No hay distribuciones internas (") + saldo + QStringLiteral(") para eliminar."));
        return;
    }
    const int id = distribuciones_[static_cast<size_t>(VfxEli->Row() - 1)].id;
    const bool variable = Clave() == QLatin1String("AdmEliDsv");
    auto volver = [this] {
        SeleccionarPrimeraFila(*VfxEli);
        VfxEli->setFocus();
    };
    if (variable) {
        bool posteriores = false;
        // Only variable-balance distributions are checked for later first-aid kit movements; when
        // such movements exist, the deletion is refused before any question.
        if (!Datos().Ejecutar([&](Conexion& db) { posteriores = ExistenMovimientosBotiquinPosteriores(db, id); })) return;
        if (posteriores) {
            MostrarMensajeError(QStringLiteral("No puede eliminar la distribución por que ya tiene movimientos posteriores registrados."));
            return volver();
        }
    }
    MarcarSeleccionRoja(*VfxEli);
    const QString nro = QString::number(id);
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea eliminar la distribución interna (") + saldo + QStringLiteral(") Nº: ") + nro +
                                    QStringLiteral("?"),
                                QStringLiteral("Que")) ||
        !MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro que desea eliminar la distribución interna (") + saldo +
                                    QStringLiteral(") Nº: ") + nro + QStringLiteral("?"),
                                QStringLiteral("Exc")))
        return volver();
    bool rechazado = false;
    const bool hecho = Datos()
                           .Ocupado()
                           .SiRechazo([&](const Rechazo& r) {
                               rechazado = true;
                               MostrarRechazo(r, this);
                           })
                           .Ejecutar([&](Conexion& db) {
                               if (variable)
                                   EliminarDistribucionVariable(db, id);
                               else
                                   EliminarDistribucionFija(db, id);
                               ListarDistribuciones(db);
                           });
    if (rechazado) {
        // After a refusal the list is read again and deleting is re-enabled, so the grid shows
        // current data.
        Datos().Ejecutar([this](Conexion& db) { ListarDistribuciones(db); });
        HabilitarEliminacion();
        return volver();
    }
    if (!hecho) return volver();
    DespuesDeEliminar(QStringLiteral("La distribución interna (") + saldo + QStringLiteral(") se eliminó correctamente."));
}

void FrmAdmEli::DespuesDeEliminar(const QString& mensaje) {
    HabilitarEliminacion();
    SeleccionarPrimeraFila(*VfxEli);
    MostrarMensajeInformacion(mensaje);
    // More than one row means at least one item is left below the header; otherwise focus moves to
    // a highlighted "&Cancelar".
    if (VfxEli->Rows() > 1) {
        VfxEli->setFocus();
    } else {
        FijarColorFondo(CmdCancelar, ColorAmarillo);
        CmdCancelar->setFocus();
    }
}

// ---- leaving

void FrmAdmEli::CmdCancelar_Click() {
    // With nothing loaded, "&Cancelar" closes the window.
    if (!cargada_) {
        Cerrar();
        return;
    }
    // Loaded lists are dropped and the window returns to its starting state, so "&Nuevo" can load
    // again.
    cargada_ = false;
    documentos_.clear();
    distribuciones_.clear();
    LimpiarGrilla(*VfxEli, false);
    DeshabilitarGrilla(*VfxEli);
    VfxEli->setEnabled(false);
    CmdEliminar->setEnabled(false);
    CmdNuevo->setEnabled(true);
}

} // namespace pluva
