/*
 * Runs one of three sub-modes chosen once from the request: the external patient list, the
 * official diagnosis catalogue, or the diagnoses without source. The grid layout, the listing and
 * the accept path all switch on that mode. Accepting confirms with the user, writes through the
 * data layer, and on success paints the saved look, closes the dialog and hands the new id to the
 * caller if it is a new-record receiver. Refusals mark the row red, warn, and go back to the first
 * row.
 */
#include "catalog/FrmOtrLisOtr.h"

#include <QPushButton>

#include "catalog/lista_auxiliar.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "schema/archivos_intercambio.h"
#include "ui/receptores.h"

namespace pluva {

FrmOtrLisOtr::FrmOtrLisOtr(const QString& clave, QWidget* llamador, const PeticionSelector& peticion)
    : MarcoSelector(clave, "FrmOtrLisOtr", llamador, QStringLiteral("Lista")), peticion_(peticion) {
    // Any other mode text, "Externa" included, leaves the default external mode.
    if (peticion.modo == QLatin1String("Diagnosticos")) modo_ = Modo::Diagnosticos;
    else if (peticion.modo == QLatin1String("Registros")) modo_ = Modo::Registros;
    switch (modo_) {
    case Modo::Externa:
        setWindowTitle(QStringLiteral("Lista Externa de Pacientes"));
        CargarTitulo(QStringLiteral("OtrLisOtrExt.jpg"));
        FijarColumnasTresCajas({"Paciente"});
        // The external list starts searching on column 0; both diagnosis modes start on column 1.
        Iniciar(ColumnasBusquedaExterna(), 0);
        break;
    case Modo::Diagnosticos:
        setWindowTitle(QStringLiteral("Lista de Diagnósticos (CIE)"));
        CargarTitulo(QStringLiteral("OtrLisOtrDia.jpg"));
        Iniciar(ColumnasBusquedaCie(), 1);
        break;
    case Modo::Registros:
        setWindowTitle(QStringLiteral("Lista de Registro de Diagnósticos"));
        CargarTitulo(QStringLiteral("OtrLisOtrReg.jpg"));
        FijarColumnasTresCajas({"Cod/Dia/Cos"});
        Iniciar(ColumnasBusquedaSinFuente(), 1);
        break;
    }
}

void FrmOtrLisOtr::ConfigurarGrilla() {
    switch (modo_) {
    case Modo::Externa:
        ConfigurarEncabezadoGrilla(
            *VfxLis, {QStringLiteral("Código de Afiliación"), QStringLiteral("Nombres"), QStringLiteral("Apellido Paterno"),
                      QStringLiteral("Apellido Materno"), QStringLiteral("AfiSex"), QStringLiteral("Doc. de Identidad"),
                      QStringLiteral("AfiExp"), QStringLiteral("AfiDom"), QStringLiteral("AfiNac"),
                      QStringLiteral("Otro Registro"), QStringLiteral("PacCom"), QStringLiteral("Nidex"),
                      QStringLiteral("CodMun"), QStringLiteral("CodEst"), QStringLiteral("CodEnt"), QStringLiteral("CodPai")});
        // The affiliation code and the other registry take from the names what their titles need.
        ConfigurarAnchosGrilla(*VfxLis, {2000, 2400, 2900, 2900, 0, 2000, 0, 0, 0, 1600, 0, 0, 0, 0, 0, 0});
        // Every layout totals 13800 twips, so the visible width is the same in all three modes.
        break;
    case Modo::Diagnosticos:
        ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Código"), QStringLiteral("Diagnóstico")});
        ConfigurarAnchosGrilla(*VfxLis, {1000, 12800});
        break;
    case Modo::Registros:
        ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Diagnóstico"),
                                             QStringLiteral("Costo")});
        ConfigurarAnchosGrilla(*VfxLis, {0, 1000, 11800, 1000});
        break;
    }
}

void FrmOtrLisOtr::CargarLista(Conexion& db, bool busqueda) {
    // Only the external mode speaks of patients; both diagnosis modes share the diagnosis text.
    const QString sinResultado = modo_ == Modo::Externa ? QStringLiteral("No hay pacientes con esa búsqueda.")
                                                        : QStringLiteral("No hay diagnósticos con esa búsqueda.");
    switch (modo_) {
    case Modo::Externa: {
        // The external list is a database of its own, opened for each query.
        QString porque;
        std::unique_ptr<ArchivoIntercambio> externa = AbrirListaExterna(&porque);
        const QString sinBase = QStringLiteral("No se encuentra la Base de Datos (bdExterna).");
        // Shows the error only the first time in this window's life, so repeated searches against
        // a missing or broken list don't repeat the dialog.
        auto rechazar = [&](const QString& razon) {
            if (!sinListaExterna_) MostrarMensajeError(razon.isEmpty() ? sinBase : sinBase + QLatin1Char('\n') + razon);
            sinListaExterna_ = true;
        };
        if (!externa) {
            // A missing file is said as it always was; a damaged one, with why.
            rechazar(ExisteListaExterna() ? porque : QString());
            return;
        }
        FilasLista filas;
        try {
            filas = ListarPacientesExternos(*externa, Busqueda(busqueda));
        } catch (const std::exception& e) {
            // A failure while reading the rows is reported like a failed opening, and the grid is
            // left as it was.
            rechazar(QString::fromStdString(e.what()));
            return;
        }
        MostrarFilas(filas, busqueda, QStringLiteral("No hay pacientes importados."), sinResultado);
        break;
    }
    case Modo::Diagnosticos:
        // An empty catalogue means the diagnosis update has not been installed, so the message
        // points to where updates are found.
        MostrarFilas(ListarDiagnosticosCie(db, Busqueda(busqueda)), busqueda,
                     QStringLiteral("El Sistema PLUVA no tiene la actualización de diagnósticos.\n\nVea actualizaciones "
                                    "en:\nAdministración > Acerca del Sistema PLUVA o presione (F11)."),
                     sinResultado);
        break;
    case Modo::Registros:
        MostrarFilas(ListarDiagnosticosSinFuente(db, Busqueda(busqueda)), busqueda,
                     QStringLiteral("No hay diagnósticos registrados."), sinResultado);
        break;
    }
}

QString FrmOtrLisOtr::TextoFuente() const {
    // Source 1 is named alone and source 2 carries the programme's acronym. Any other value falls
    // to the third source's name.
    switch (peticion_.fuente) {
    case 1: return NombreFuente1;
    case 2: return NombreFuente2 + QLatin1Char(' ') + peticion_.siglaPrograma;
    default: return NombreFuente3;
    }
}

void FrmOtrLisOtr::CmdAceptar_Click() {
    // Accepting needs a selected row and at least two grid rows; otherwise it only warns.
    if (!FilaSeleccionada(*VfxLis) || VfxLis->Rows() < 2) {
        MostrarMensajeAdvertencia(QStringLiteral("ACLista"));
        return;
    }
    if (modo_ == Modo::Externa) AceptarExterna(FilaActual());
    else AceptarDiagnostico(FilaActual());
}

void FrmOtrLisOtr::Rechazar(const QString& mensaje) {
    MarcarSeleccionRoja(*VfxLis);
    MostrarMensajeAdvertencia(mensaje);
    SeleccionarPrimeraFila(*VfxLis);
}

void FrmOtrLisOtr::AceptarExterna(int numero) {
    const QStringList fila = Fila(numero);
    // Columns 1 to 3 are the names and the two surnames of the external grid.
    const QString nombres = fila.value(1) + QLatin1Char(' ') + fila.value(2) + QLatin1Char(' ') + fila.value(3);
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar los registros del panciente (") + nombres + QStringLiteral(")?"),
                                QStringLiteral("Que")))
        return;
    CopiaPaciente copia;
    const QDate hoy = Hoy();
    // If the write does not run, Ejecutar returns false and the dialog stays open with no message
    // from here.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { copia = CopiarPacienteExterno(db, fila, hoy); })) return;
    // Collapses the double space an empty surname leaves: "Ana" + " " + "" + " " + "Rojas" gives
    // "Ana  Rojas", which becomes "Ana Rojas". The question above still used the unsimplified
    // text.
    const QString nombre = nombres.simplified();
    switch (copia.estado) {
    case CopiaPaciente::Estado::Duplicado: Rechazar(QStringLiteral("Este paciente ya fue registrado.")); return;
    case CopiaPaciente::Estado::DepartamentoInvalido:
        Rechazar(QStringLiteral("No se puede registrar el paciente (") + nombre +
                 QStringLiteral("): el departamento de su documento (") + copia.dato +
                 QStringLiteral(") no es un departamento registrado en el Sistema PLUVA."));
        return;
    case CopiaPaciente::Estado::DatoInvalido:
        Rechazar(QStringLiteral("No se puede registrar el paciente (") + nombre + QStringLiteral("): el dato (") +
                 copia.dato + QStringLiteral(") de la lista externa no es válido."));
        return;
    case CopiaPaciente::Estado::Copiado: TerminarGuardado(QStringLiteral("ACGuardar"), copia.id); return;
    }
}

void FrmOtrLisOtr::AceptarDiagnostico(int numero) {
    const QStringList fila = Fila(numero);
    const bool registros = modo_ == Modo::Registros;
    // The Registros grid has an Id first, so code and name sit at 1 and 2. In the catalogue grid
    // they sit at 0 and 1.
    const QString codigo = fila.value(registros ? 1 : 0), nombre = fila.value(registros ? 2 : 1);
    const QString cual = QStringLiteral(" (") + codigo + QStringLiteral(", ") + nombre + QStringLiteral(") para ") + TextoFuente();
    if (!MostrarMensajePregunta((registros ? QStringLiteral("¿Desea registrar el diagnóstico")
                                           : QStringLiteral("¿Desea guardar el diagnóstico")) +
                                    cual + QStringLiteral("?"),
                                QStringLiteral("Que")))
        return;
    const int fuente = peticion_.fuente, programa = peticion_.programa;
    const QString yaRegistrado = QStringLiteral("Este diagnóstico ya fue registrado para (") + TextoFuente() + QStringLiteral(").");
    // The same rule in both modes: an inactive row of the code in this source and programme
    // is offered for re-activation; an active one refuses the copy.
    RegistroDiagnostico registro = RegistroDiagnostico::Libre;
    // The registration state is read first, without the busy indicator, so the user can be told
    // before any write.
    if (!Datos().Ejecutar([&](Conexion& db) { registro = ConsultarRegistroDiagnostico(db, codigo, fuente, programa); }))
        return;
    if (registro == RegistroDiagnostico::Registrado) {
        Rechazar(yaRegistrado);
        return;
    }
    int id = 0;
    if (registro == RegistroDiagnostico::Inactivo) {
        // Yellow marks the row while the user decides whether to re-activate.
        MarcarSeleccionAmarilla(*VfxLis);
        if (!MostrarMensajePregunta(QStringLiteral("Este diagnóstico se encuentra INACTIVO.\n\n¿Desea ACTIVAR el diagnóstico") +
                                        cual + QStringLiteral("?"),
                                    QStringLiteral("Que"))) {
            SeleccionarPrimeraFila(*VfxLis);
            return;
        }
        if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { id = ActivarDiagnosticoCie(db, codigo, fuente, programa); }))
            return;
        // An id of 0 from the activation is reported as already registered.
        if (id == 0) {
            Rechazar(yaRegistrado);
            return;
        }
        TerminarGuardado(QStringLiteral("El diagnóstico se activó correctamente."), id);
        return;
    }
    // Meaningful only in Registros mode, where column 0 is the Id; catalogue rows pass code and
    // name instead.
    const int diaId = fila.value(0).toInt();
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) {
            id = registros ? AsignarDiagnosticoRegistrado(db, diaId, fuente, programa)
                           : RegistrarDiagnosticoCie(db, codigo, nombre, fuente, programa);
        }))
        return;
    // Both write paths report a refused write as 0, which is shown as already registered.
    if (id == 0) {
        Rechazar(yaRegistrado);
        return;
    }
    TerminarGuardado(QStringLiteral("ACGuardar"), id);
}

void FrmOtrLisOtr::TerminarGuardado(const QString& mensaje, int id) {
    Barra()->Pintar(ColorAqua);
    ResaltarGrilla(*VfxLis);
    MostrarMensajeInformacion(mensaje);
    // The dialog closes first, and only then is the receiver given the id. A caller that is not a
    // ReceptorNuevoRegistro is told nothing.
    done(QDialog::Accepted);
    if (auto* r = Receptor<ReceptorNuevoRegistro>()) r->CargarNuevoRegistro(id);
}

} // namespace pluva
