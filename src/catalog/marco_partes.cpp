/*
 * SelectorParte adds three things to the picker frame: a "&Registrar" button whose menu opens the
 * member's register dialog or its auxiliary list, a Delete key that inactivates the chosen record,
 * and a way to take back a record a dialog has saved. Each member supplies its listing, reading,
 * inactivation and protection rules through the virtual methods. AbrirParte reads the caller's key
 * to decide whether the active column shows as check boxes and whether "&Registrar" is usable.
 * CargarNuevoRegistro is the way back from the dialogs. SelectorParteComun sends those virtual
 * methods to the shared party functions with its TipoParte.
 */
#include "catalog/marco_partes.h"

#include "catalog/entregas.h"

#include <QPushButton>

#include "core/contexto.h"
#include "core/ayudas.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "ui/modales.h"

namespace pluva {

SelectorParte::SelectorParte(const QString& clave, const char* nombre, QWidget* llamador, const QString& titulo,
                             const TextosParte& textos, const QString& claveRegistro, const QString& menu,
                             int opcionesMenu, const QString& ayuda)
    : MarcoSelector(clave, nombre, llamador, titulo),
      textos_(textos),
      claveRegistro_(claveRegistro),
      menu_(menu),
      opcionesMenu_(opcionesMenu) {
    // The button is made in the constructor, so it already exists when AbrirParte enables or
    // disables it.
    CmdRegistrar = AgregarBoton("CmdRegistrar", QStringLiteral("&Registrar"), ayuda);
    connect(CmdRegistrar, &QPushButton::clicked, this, &SelectorParte::CmdRegistrar_Click);
}

void SelectorParte::AbrirParte(const QStringList& columnas, int indice, std::initializer_list<const char*> sinRegistrar,
                               const char* claveModificacion, int columnaActivo) {
    // casillas_ holds the check-box column only under the modification key and is -1 under any
    // other key. For example, with claveModificacion equal to the caller's key and columnaActivo
    // 5, casillas_ becomes 5 and each later load formats column 5.
    casillas_ = ClaveLlamador() == QLatin1String(claveModificacion) ? columnaActivo : -1;
    Iniciar(columnas, indice);
    // Under any key named in sinRegistrar the button stays disabled for the whole life of the
    // picker.
    CmdRegistrar->setEnabled(!ClaveEntre(ClaveLlamador(), sinRegistrar));
}

void SelectorParte::CargarLista(Conexion& db, bool busqueda) {
    MostrarFilas(Listar(db, Busqueda(busqueda)), busqueda, textos_.vacio, textos_.sinResultado);
    // Rows() > 1 means at least one data row sits under the title row, so an empty list gets no
    // check-box formatting.
    if (casillas_ >= 0 && VfxLis->Rows() > 1) FormatearColumnaCasilla(*VfxLis, casillas_);
}

QString SelectorParte::Mostrado(const QStringList& fila) const {
    // For example, the row {"7", "Juan", "Pérez"} shows as "Juan Pérez". value() gives an empty
    // string for a missing column, so a short row does not fail.
    return fila.value(1) + QLatin1Char(' ') + fila.value(2);
}

// Id 0 marks the fixed record. A column 0 that is not numeric also converts to 0, so such a row is
// protected as well.
bool SelectorParte::Protegido(const QStringList& fila) const { return fila.value(0).toInt() == 0; }

QString SelectorParte::Necesario(const QString& accion, const QStringList& fila) const {
    return QStringLiteral("No se puede %1 el %2: (").arg(accion, textos_.singular) + Mostrado(fila) +
           QStringLiteral(") por que es un registro necesario para el Sistema PLUVA.");
}

void SelectorParte::CargarNuevoRegistro(int id) {
    ConfigurarGrilla();
    FilasLista filas;
    // If the read fails, filas stays empty and the grid is filled with no rows.
    Datos().Ejecutar([&](Conexion& db) { filas = LeerRegistro(db, id); });
    LlenarLista(filas, QString());
    if (!VfxLis->isEnabled()) Habilitar();
    // The saved record is the chosen row: Enter hands it back at once.
    VfxLis->setFocus();
    SeleccionarPrimeraFila(*VfxLis);
    // Aceptar is painted yellow and made the default so it stands out; CmdRegistrar_Click paints
    // it back.
    FijarColorFondo(CmdAceptar, ColorAmarillo);
    CmdAceptar->setDefault(true);
}

void SelectorParte::ResaltarRegistrar() {
    FijarColorFondo(CmdRegistrar, ColorAmarillo);
    CmdRegistrar->setFocus();
}

void SelectorParte::CmdRegistrar_Click() {
    // This clears the yellow that CargarNuevoRegistro put on Aceptar.
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    const auto eleccion = ElegirEnMenu(PropietarioMenu::Fijo, menu_, PosicionMenu(CmdRegistrar, opcionesMenu_));
    // When the menu is dismissed the choice becomes "0". No branch matches "0", so the code falls
    // through to highlighting "&Registrar" again.
    const QString accion = eleccion ? eleccion->codigo : QStringLiteral("0");
    if (accion == QLatin1String("Nuevo")) {
        // The dialog gets a copy of the caller's request; id 0 asks it to start an empty record.
        PeticionSelector p = peticion_;
        p.accion = accion;
        p.id = 0;
        MostrarVentanaPeticion(claveRegistro_, this, p);
    } else if (accion == QLatin1String("Modificar")) {
        Modificar();
    } else if (AbreListaAuxiliar(accion)) {
        // The list works in the sub-mode chosen; the picker's own mode stays its own.
        PeticionSelector p = peticion_;
        p.modo = accion;
        MostrarVentanaPeticion(QStringLiteral("OtrLisOtr"), this, p);
    } else {
        ResaltarRegistrar();
    }
}

void SelectorParte::Modificar() {
    // Rows() < 2 means only the title row is left, so there is nothing to modify.
    if (!FilaSeleccionada(*VfxLis) || VfxLis->Rows() < 2) {
        MostrarMensajeAdvertencia(QStringLiteral("ACListaMod"));
        if (VfxLis->isEnabled()) VfxLis->setFocus();
        else ResaltarRegistrar();
        return;
    }
    const QStringList fila = Fila(FilaActual());
    if (Protegido(fila)) {
        MostrarMensajeError(Necesario(QStringLiteral("modificar"), fila));
        return;
    }
    PeticionSelector p = peticion_;
    p.accion = QStringLiteral("Modificar");
    // The dialog receives the chosen record's id, taken from column 0.
    p.id = fila.value(0).toInt();
    MostrarVentanaPeticion(claveRegistro_, this, p);
}

void SelectorParte::TeclaSuprimir() {
    // Members whose ConSuprimir is false ignore Delete, and so does an empty list.
    if (!ConSuprimir() || VfxLis->Rows() < 2) return;
    const QStringList fila = Fila(FilaActual());
    if (Protegido(fila)) {
        // A refused row turns red while the error shows, and then the first row is chosen again.
        MarcarSeleccionRoja(*VfxLis);
        MostrarMensajeError(Necesario(QStringLiteral("inactivar"), fila));
        SeleccionarPrimeraFila(*VfxLis);
        return;
    }
    const QString s = textos_.singular;
    // The two questions are passed in order, each with its message key, followed by the success
    // text.
    QuitarFilaElegida(
        {{QStringLiteral("¿Desea inactivar el %1: (").arg(s) + Mostrado(fila) +
              QStringLiteral(")?\n\nAVISO:\nSi más adelante desea activar el %1 ir a:\n"
                             "Administración > Modificaciones > %2.")
                  .arg(s, textos_.plural),
          QStringLiteral("Que")},
         {QStringLiteral("¿Esta totalmente seguro que desea inactivar el %1: (").arg(s) + Mostrado(fila) +
              QStringLiteral(")?"),
          QStringLiteral("Exc")}},
        [&](int) {
            const int id = fila.value(0).toInt();
            return Datos().Ejecutar([&](Conexion& db) { Inactivar(db, id); });
        },
        QStringLiteral("El %1 se inactivó correctamente.").arg(s), true);
}

// ---------------------------------------------------------------- SelectorParteComun

SelectorParteComun::SelectorParteComun(TipoParte tipo, const QString& clave, const char* nombre, QWidget* llamador,
                                       const QString& titulo, const TextosParte& textos, const QString& claveRegistro,
                                       const QString& ayuda)
    : SelectorParte(clave, nombre, llamador, titulo, textos, claveRegistro, QStringLiteral("MnuReg"), 2, ayuda),
      tipo_(tipo) {}

// EnModificacion reads casillas_, which AbrirParte sets before Iniciar. Until then casillas_ is
// -1, so the ordinary widths are used.
void SelectorParteComun::Columnas(const QStringList& titulos, const std::vector<int>& anchos,
                                  const std::vector<int>& anchosModificacion) {
    ConfigurarEncabezadoGrilla(*VfxLis, titulos);
    ConfigurarAnchosGrilla(*VfxLis, EnModificacion() ? anchosModificacion : anchos);
}

FilasLista SelectorParteComun::Listar(Conexion& db, const BusquedaLista& busqueda) {
    // The caller's key goes to ListarPartes, which decides from it whether inactive records are
    // listed.
    return ListarPartes(db, tipo_, ClaveLlamador(), busqueda);
}

FilasLista SelectorParteComun::LeerRegistro(Conexion& db, int id) { return LeerParte(db, tipo_, id); }

void SelectorParteComun::Inactivar(Conexion& db, int id) { InactivarParte(db, tipo_, id); }

void SelectorParteComun::EntregarFila(const QStringList& fila) {
    // The chosen row goes back to the caller together with the party type and the caller's key.
    EntregarParte(Llamador(), tipo_, ClaveLlamador(), fila);
}

} // namespace pluva
