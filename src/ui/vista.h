#pragma once
// Print views of a saved document: the document's number boxes, its header in a two-column
// grid VfxCab (caption, value), the search row over its lines VfxRep, the observation and
// total boxes, and "&Nuevo", "&Imprimir", "&Cancelar". Everything only shows.
//
// Two ways in:
// - from the menu the view opens idle; "&Nuevo" opens the saved-documents list of its kind
//   (opciones.lista, e.g. "OtrLisDis"), which hands the chosen document back through the
//   receiver the member implements (ui/receptores.h) or as a request (CargarPeticion);
// - straight after a save: the working window calls AbrirVistaDirecta with the document as
//   a request value (any feature: the view is found by its key). The view then serves under
//   its own key, "&Nuevo" stays off, and the caller's key comes back at its first
//   "&Cancelar" or when it closes; it goes with the working window it was opened over.
//   F5 again in the working window hands the same view the next document.
//
// The window to copy is dispensing/FrmDisRep:
//
//     class FrmDisRep : public VentanaVista, public ReceptorDocumentoDistribucion {
//     public:
//         FrmDisRep(const QString& clave, QWidget* padre)
//             : VentanaVista(clave, "FrmDisRep", padre, {clave + ".jpg", "OtrLisDis"}) { …; Iniciar(); }
//         void CargarDocumentoDistribucion(const DocumentoDistribucionElegido& d) override {
//             MostrarNumeros(d.documento, QString::number(d.id));
//             MostrarCabecera({{"F. / Reposición:", d.fuente}, …});
//             PrepararBusqueda({"Código", "Suministro", …}, 1);
//             Mostrar();                              // lists (ListarLineas), turns active
//         }
//         void CargarPeticion(const Peticion& p) override {    // straight after a save
//             if (auto* d = ValorPeticion<DocumentoDistribucionElegido>(p)) CargarDocumentoDistribucion(*d);
//         }
//     private:
//         void ListarLineas(Conexion& db, const BusquedaLista* b) override;   // fills VfxRep
//         bool PrepararImpresion(PeticionReporte& p) override;                // layout, key
//     };
//     // in the working window, after its save:
//     AbrirVistaDirecta(vista_, QStringLiteral("DisRepDsv"), this, documento);
#include <QPointer>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "core/condiciones.h"
#include "core/ventanas.h"
#include "reports/escritor.h"
#include "ui/campos_busqueda.h"
#include "ui/directo.h"
#include "ui/lista.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace pluva {

class BarraBusqueda;
class Grilla;

struct OpcionesVista {
    QString imagen;                  // title picture (Imagenes/<imagen>; "" none)
    QString lista;                   // key of the saved-documents list "&Nuevo" opens
    std::vector<int> anchosLineas;   // the lines' widest design (the window opens that wide)
    bool exportarLineas = true;      // F5 on the lines exports them
};

class VentanaVista : public VentanaLista,
                     public ReceptorPeticion,
                     public ServicioDirecto,
                     protected CamposBusqueda {
    Q_OBJECT
public:
    // A document handed as a request (straight after a save, or by a list).
    void CargarPeticion(const Peticion& peticion) override { (void)peticion; }

protected:
    VentanaVista(const QString& clave, const char* nombre, QWidget* padre, const OpcionesVista& opciones = {});

    // ---- layout: the rows of the view, for members that add or hide controls
    QVBoxLayout* Disposicion() const { return raiz_; }
    QHBoxLayout* FilaNumeros() const { return numeros_; }
    QHBoxLayout* FilaPie() const { return pie_; }
    QHBoxLayout* Botones() const { return botones_; }
    // The buttons in this order (right-aligned).
    void OrdenarBotones(std::initializer_list<QPushButton*> botones);

    // ---- showing a document
    void MostrarNumeros(const QString& documento, const QString& numero);
    // The header grid: one row per caption and value, captions right-aligned.
    void MostrarCabecera(const std::vector<std::pair<QString, QString>>& filas);
    // The bar's columns (and the one chosen first) for the lines, and the columns that take
    // the three name boxes.
    void PrepararBusqueda(const QStringList& columnas, int indice);
    void FijarTresCajas(std::function<bool(const QString&)> tresCajas);
    // Lists the lines (ListarLineas without a search) in the view's data work and turns
    // the view active. False when the listing failed.
    bool Mostrar();

    // ---- hooks
    // The lines into VfxRep: all (nullptr) or those of the bar's search.
    virtual void ListarLineas(Conexion& db, const BusquedaLista* busqueda) = 0;
    // The printout: the layout's template, first row, key and header values (the lines
    // grid is printed when no statement is given); false prints nothing.
    virtual bool PrepararImpresion(PeticionReporte& peticion) { (void)peticion; return false; }

    Grilla* Cabecera() const { return VfxCab; }
    Grilla* Lineas() const { return VfxRep; }
    BarraBusqueda* Barra() const { return barra_; }
    void Buscar();

    bool Cargar(Conexion& db) override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;
    void closeEvent(QCloseEvent* evento) override;

    QLabel* PicTit = nullptr;
    QLineEdit* TxtDoc = nullptr;
    QLineEdit* TxtNro = nullptr;
    Grilla* VfxCab = nullptr;
    // (the search row's controls, made here, are CamposBusqueda's)
    Grilla* VfxRep = nullptr;
    QLineEdit* TxtObs = nullptr;
    QLineEdit* TxtTot = nullptr;

protected Q_SLOTS:
    void CmdNuevo_Click() override;
    void CmdCancelar_Click() override;

private:
    OpcionesVista opciones_;
    BarraBusqueda* barra_ = nullptr;
    QVBoxLayout* raiz_ = nullptr;
    QHBoxLayout* numeros_ = nullptr;
    QHBoxLayout* pie_ = nullptr;
    QHBoxLayout* botones_ = nullptr;
};

// A saved document's header in a grid of two columns, captions and values, one row each
// (emptied first).
void MostrarFilasCabecera(Grilla& cabecera, const std::vector<std::pair<QString, QString>>& filas);

// The print view of `clave` straight after a save in `llamador`: made (or, while `vista`
// still shows that key, taken again), shown beside the caller in the main window, serving
// under its own key, handed `documento` (CargarPeticion). Returns the view, or nullptr when
// `clave` is not a print view.
VentanaVista* AbrirVistaDirecta(QPointer<VentanaVista>& vista, const QString& clave, QWidget* llamador,
                                const Peticion& documento);

} // namespace pluva
