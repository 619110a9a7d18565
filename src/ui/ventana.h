#pragma once
// The window kit. Every window of the program stands on one base class of its kind:
//
//   VentanaRegistro  (ui/registro.h)   register or editor: "&Nuevo", "&Aceptar", "&Cancelar",
//                                       one state (Bloqueado, Edicion, Guardado) and one
//                                       FijarEstado that paints, enables and focuses
//   VentanaLista     (ui/lista.h)      list or report: "&Nuevo" lists, "&Imprimir", "&Cancelar"
//   VentanaSelector  (ui/selector.h)   picker: modal, searchable list of at most 50 rows,
//                                       hands the chosen row back through a receiver
//   VentanaDocumento (ui/documento.h)  document: a register with a line editor and a grid of
//                                       lines (the stock documents' voucher frame builds on it)
//   VentanaModal     (ui/modales.h)    any other modal window (register dialogs, choosers);
//                                       MostrarVentanaModal(clave, this) shows one by its key
//   VentanaConsulta  (ui/consulta.h)   list or report with search bar, print through one
//                                       request and drill-down AbrirDetalle: copy FrmAdmRef
//                                       (smallest: FrmConPrueba, tests/ui/ventanas_consulta_test)
//   VentanaVista     (ui/vista.h)      print view of a saved document, from its list or
//                                       straight after a save (AbrirVistaDirecta): copy FrmDisRep
//                                       (smallest: FrmVisPrueba, same test)
//   VentanaGrafica   (ui/grafica.h)    a grid and the chart drawn from it: copy FrmSelGra
//   MarcoListaDocumentos (ui/lista_documentos.h)  saved-records list (a picker of saved
//                                       documents for a view or editor): copy FrmOtrLisDis
//   VentanaReporte   (ui/reporte_periodico.h)  periodic report: generate → check → save →
//                                       print, by hooks (Generar, ValidarGuardado,
//                                       PreguntasGuardar, GuardarReporte): copy FrmBexImm
//   VentanaTarea     (ui/tarea.h)      task: choose file → check → confirm → run with
//                                       progress → result (CorrerTarea for one task inside
//                                       another window: FrmBexImm::GuardarBackUpCierre)
//   GrillaPropiedades (ui/propiedades.h)  property-grid editor of record maintenance: a
//                                       grid of caption/value rows, each with its editor
//   BarraBusqueda    (ui/busqueda.h)   the search bar of lists, pickers and member editors
//   PeticionDetalle  (ui/peticiones.h) request values: what a window opened by key gets with
//                                       its call (AbrirDetalleLista, AbrirVentanaPeticion)
//
// and shares ui/controles.h (making controls, focus colours and Enter, right-click menus)
// and ui/trabajo.h (data work under the one error policy).
//
// THE PATTERN OF A NEW WINDOW (copy it)
//
// 1. A data module of the feature, with plain values and no widgets:
//        // storage/entradas.h
//        struct Entrada { int finId; QDate fecha; std::vector<LineaEntrada> lineas; };
//        std::vector<FilaEntrada> ListarEntradas(Conexion& db, const BusquedaLista& c);
//        int GuardarEntrada(Conexion& db, const Entrada& e);   // one transaction; throws
//                                                             // Rechazo / ErrorDuplicado / ErrorBaseDatos
//    All SQL lives here (bound values, never concatenated). The window file holds none.
//    It never speaks to the user (no core/mensajes.h): a check returns a Veredicto, a save
//    throws the Rechazo (core/rechazo.h), and the window's Trabajo shows it.
//
// 2. The form, on its kind's base, registered by key in the feature's registration file:
//        class FrmAlmEnt : public VentanaDocumento {
//            Q_OBJECT
//        public:
//            FrmAlmEnt(const QString& clave, QWidget* padre);   // the key comes from the registry
//        private:
//            bool Validar() override;
//            void Guardar(Conexion& db) override;    // GuardarEntrada(db, EntradaDeLaVentana())
//            QLineEdit* TxtDoc = nullptr;            // controls: private, initialised, named as
//            QComboBox* CboFin = nullptr;            //   the design names them (objectName too)
//            void CboFin_Click();                    // handlers: <Control>_<Event>
//        };
//        RegistrarVentana(QStringLiteral("AlmEnt"),
//                         [](const QString& clave, QWidget* padre) { return new FrmAlmEnt(clave, padre); });
//    - Make controls with CrearTexto/CrearCombo/CrearBoton/CrearBotonAyuda/CrearGrilla
//      (named), install their key filters with InstalarFiltro (covers typing, paste and
//      drop; Enter and Esc always pass) and their focus order with InstalarFoco /
//      InstalarCadenaFoco (Enter moves on, also to a next control that depends on what is
//      shown; Enter on a focused button presses it). Name the fields once (FijarCampos,
//      AgregarGrilla) and change the window's state only through FijarEstado.
//    - The key comes from the registry's factory: never read VentanaActual to learn it.
//    - Every handler that reads or writes runs its work in Trabajo (Datos() of the base);
//      nothing may throw out of a handler. Grid keys a handler acts on are consumed
//      (Grilla::ConsumirTecla).
//    - A picker or register dialog of another feature is opened by its key with
//      MostrarVentanaModal(QStringLiteral("OtrLisSel"), this); the window implements the
//      receiver of ui/receptores.h (ReceptorSuministro …) and gets the choice there.
//      A working window of another feature opens with AbrirVentanaTrabajo(key), or with
//      AbrirVentanaPeticion(key, value) when it needs a value (a document to show); a
//      drill-down list with AbrirDetalleLista(key, this, PeticionDetalle{…}). Values travel
//      with the call (ui/peticiones.h), never through process-wide names set before it.
//    - Never include another feature's header: what two features share moves down.
//
// 3. A window test on the shared fixture (tests/support/ventana_prueba.h):
//        class Entradas : public prueba::VentanaPrueba { … };
//        TEST_F(Entradas, UnaEntradaSeGuarda) {
//            RegistrarVentanasAlmacen();
//            Abrir(QStringLiteral("AlmEnt"));
//            Pulsar("CmdNuevo");
//            Escribir("TxtDoc", QStringLiteral("12"));
//            dialogos->Si();
//            Pulsar("CmdAceptar");
//            EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
//        }
//    Drive it by objectName, script the questions, assert on rows and recorded messages.
//    The window is active as on screen (focus colours and chosen rows happen); what the
//    user types goes to Foco() (EscribirEnFoco / TeclaEnFoco). Pickers and other modal
//    windows are answered through the modal hook: AlMostrarModal([](QDialog& d) {
//    Activar(d); …drive d…; return d.result(); }).
//
// 4. What it looks like (the gallery): `make gallery` opens every registered window by its
//    key on a small fixture facility and writes a picture of it as it opens, after
//    "&Nuevo", and of every modal window and pop-up menu on the way, plus the first page
//    of every report layout's preview, into ./gallery; gallery/problemas.txt lists what a
//    user would see wrong (a window larger than the client area, a caption, label, button,
//    list or box whose text is cut, a grid hiding columns sideways). Open the pictures of
//    the windows you build with a file viewer, fix what is wrong, then add the window's
//    key to kRevisadas (tests/gallery/galeria_ventanas_test.cpp): from then on `make test`
//    fails when the window shows any of those faults. What the first windows taught:
//    - Size (ui/tamano.h): a working window opens at its layout's size, widened so every
//      visible grid shows all its columns and the caption is whole, within the client
//      area; one as wide as the client area takes its height too. A design that fills the
//      client area says so: FijarTamanoDisenado(this, 15210, 9435). A grid whose columns
//      are set only later (by "&Nuevo" or by the list chosen) declares its widest design
//      at construction with FijarAnchoDisenado, from the same width list its layout uses
//      (keep the list in one constant); otherwise the window opens narrow and grows when
//      the columns come. A box that shows a long value gets its width with
//      FijarCaracteres; counts and dates get a few characters, not the line.
//    - Design in twips for the program's font (platform/apariencia.h: Arial metrics, 8
//      points); never set fonts or colours on a control by style sheet.
//    - Title pictures are installation files: CrearImagenTitulo hides the picture when
//      the file is missing, so no empty band stays. Labels the design draws in its
//      background picture must be real labels or captions (a bare check box means
//      nothing: "Búsqueda Automática (F2)").
//    - Combos from CrearCombo grow with their longest item; do not fix their width.
//    - A grid column is never drawn narrower than its title (platform/grilla.h); a grid
//      wider than the client area scrolls. Rows painted for their meaning (no balance,
//      balance 0, bands) stay visible under the current row when the grid shows its
//      selection only with the focus (Grilla::SetResaltarSoloConFoco). A grid with no
//      columns until "&Nuevo" starts empty (LimpiarGrilla without titles), not as a stub.
//    - A list window's search row comes from CrearControlesBusqueda and FilaBusqueda
//      (ui/busqueda.h), ChkBus with its caption.
//    - Locked boxes and grids keep the colour their state paints (PintarControles,
//      FijarColorFondo) and show dark text; do not re-enable a box just to make it legible.
//    - Qt's own texts (Yes/No buttons, file choosers, the preview's toolbar) are Spanish
//      (platform/idioma.h) and every window carries the program's icon
//      (platform/apariencia.h), both installed at start: standard dialogs need nothing.
#include <QString>
#include <QWidget>

#include "ui/controles.h"
#include "ui/tamano.h"
#include "ui/trabajo.h"

namespace pluva {

// A working window: shown in the main window by its key, closed back to the stage's menus.
class VentanaTrabajo : public QWidget {
    Q_OBJECT
public:
    // The key under which the window was opened ("AdmRegUsu", "AdmRefMed" …).
    const QString& Clave() const { return clave_; }

protected:
    // `nombre`: the window's class name as its objectName ("FrmAdmRegUsu").
    VentanaTrabajo(const QString& clave, const char* nombre, QWidget* padre);

    // Data work of this window under the error policy.
    Trabajo Datos() { return Trabajo(this); }
    // The stage's menu profile again, then the window closes.
    void Cerrar() { CerrarVentanaTrabajo(this); }
    // Right button on the background: the information menu.
    void mousePressEvent(QMouseEvent* evento) override;

private:
    QString clave_;
};

} // namespace pluva
