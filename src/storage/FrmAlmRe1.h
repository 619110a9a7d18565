#pragma once
// "Almacenamiento > Reportes > …": one window for the storage reports, chosen by its key
// ("AlmRepSdo" balances, "AlmRepLot" lots …). "&Nuevo" loads the report, the search bar
// narrows it (typed text bound, a classification joined on its members: no supply is
// marked), "&Imprimir" prints what the grid was filled with under the headings of the
// search that filled it, and "&Cancelar" empties the window, then closes it.
#include <QDate>

#include "core/condiciones.h"
#include "storage/reportes_definiciones.h"
#include "ui/lista.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace pluva {

class BarraBusqueda;
class Grilla;
class SelectorFecha;

class FrmAlmRe1 : public VentanaLista {
    Q_OBJECT
public:
    FrmAlmRe1(const QString& clave, QWidget* padre);

    // The caption of a key ("" for a key outside the table).
    static QString TituloClave(const QString& clave);
    // The statement that filled the grid last, which the print runs again.
    const Sentencia& ConsultaReporte() const { return consulta_; }
    // The choice of the last "&Nuevo": the source (1 … 4) and the variant.
    int FuenteReporte() const { return fuente_; }
    const QString& Variante() const { return variante_; }

protected:
    bool Cargar(Conexion& db) override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;

private:
    bool Saldos() const;
    bool Lotes() const;
    bool Disponibilidad() const;
    void ConfigurarGrillaDis();
    void CalcularDisponibilidadGrilla(Conexion& db);
    void ConfigurarGrillaSdo();
    void ConfigurarGrillaLot();
    void GenerarReporte(Conexion& db, bool busqueda);
    void ColorearSaldos();
    void CargarSaldosFuente(Conexion& db, int finId, int prgId);
    void Buscar();
    void ColumnaElegida();
    void DobleClic(int fila, int columna);
    QString Leyenda() const;

    // The reports built from their description (reportes_definiciones.h).
    bool Definido() const;
    bool Elegir(Conexion& db);
    bool CargarDefinido(Conexion& db);
    FiltroReporteAlmacen Filtro(bool busqueda) const;
    void GenerarDefinido(Conexion& db, bool busqueda);
    void CalcularVidaUtilGrilla(Conexion& db);
    void AgregarFilaTotal();
    void AgregarFilaTotalMeses();
    void OpcionUnaVez(const QString& opcion);
    void ImprimirDefinido();

    QLabel* PicTit = nullptr;
    QComboBox* CboCol = nullptr;
    QLineEdit* TxtBus = nullptr;
    QLineEdit* TxtBu1 = nullptr;
    QLineEdit* TxtBu2 = nullptr;
    QLineEdit* TxtBu3 = nullptr;
    QComboBox* CboBus = nullptr;
    SelectorFecha* DtpIni = nullptr;
    SelectorFecha* DtpFin = nullptr;
    QPushButton* CmdBuscar = nullptr;
    QCheckBox* ChkBus = nullptr;
    Grilla* VfxRep = nullptr;
    BarraBusqueda* barra_ = nullptr;

    Sentencia consulta_;
    Sentencia consultaImpresion_;
    bool primeraCarga_ = false;     // the grid holds a capped first load
    bool saldoFuente_ = false;      // column 5 holds the balance of one source
    // The headings of the search that filled the grid.
    QString clasificacionListada_;
    QString fuenteListada_;

    ReporteDefinido definido_;
    FiltroReporteAlmacen filtroListado_;
    int fuente_ = 0;
    QString variante_;
    bool valorizado_ = false;
    bool sinCantidad_ = false;
    int indiceAnterior_ = -1;
    QDate fechaReporte_;            // the inventory's date, or today (shelf life)
    // Header values of the search that filled the grid: the source line and the period.
    QString fuenteImpresion_;
    QString periodoImpresion_;
};

} // namespace pluva
