#pragma once
// The process-wide values every window reads: the login context, the window key, the
// stage, the facility's values and the hand-over values between windows. One value for
// the whole run, as the screens expect; set at login and by the windows that own them.
#include <QDate>
#include <QString>
#include <array>

namespace pluva {

// ---- window key, stage, versions
inline QString VentanaActual = QStringLiteral("Mdi");
inline int RestriccionActual = 0;
inline bool ActualizacionPendiente = false;
inline bool WindowsReciente = false;
inline int VersionBaseDatos = 0;
inline QString VersionSistema = QStringLiteral("0");

// ---- the user and preferences
inline int UsuarioActual = 0;
inline QString NombreUsuario;
inline std::array<QString, 7> AccesoDirecto{};  // [1]..[6] = AccesoDirecto1..6 ("0" none); [0] unused
inline QString& AccesoDirecto1 = AccesoDirecto[1];
inline QString& AccesoDirecto2 = AccesoDirecto[2];
inline QString& AccesoDirecto3 = AccesoDirecto[3];
inline QString& AccesoDirecto4 = AccesoDirecto[4];
inline QString& AccesoDirecto5 = AccesoDirecto[5];
inline QString& AccesoDirecto6 = AccesoDirecto[6];
inline int PreferenciaBusqueda = 0;
inline int PreferenciaRelacionados = 0;
inline int PreferenciaVencimiento = 0;
inline int PreferenciaDisponibilidad = 0;
inline int PreferenciaSaldoFuente = 0;
inline int PreferenciaCosto = 0;
inline int DispensadorUsuario = 0;
inline QString NombreDispensadorUsuario;
inline int MarcaSts = 0;

// ---- period and financing sources
inline int GestionActual = 0;
inline QString NombreFuente1 = QStringLiteral("S");
inline QString NombreFuente2 = QStringLiteral("P");
inline QString NombreFuente3 = QStringLiteral("V");
inline bool ModoGestionCerrada = false;
inline QString RutaGestionCerrada;

// ---- the facility record
inline std::array<int, 6> ConfiguracionEstablecimiento{};  // elements 1..5 = AdmCt1..AdmCt5
inline QString CodigoEstablecimiento;
inline QString ClaseEstablecimiento;
inline QString NombreEstablecimiento;
inline QString MesesMaximo = QStringLiteral("4.5");
inline QString MesesMinimo = QStringLiteral("1.5");
inline QString NombreDepartamento;
inline QString RedSalud;
inline QString MunicipioEstablecimiento;
inline QString DireccionEstablecimiento;
inline QString TelefonoEstablecimiento;
inline QString TipoEstablecimiento;
inline QString NivelEstablecimiento;
inline QString NombreResponsable;
inline QDate FechaUltimoIngreso;
inline QString HoraUltimoIngreso;
inline bool ExisteProgramaServicios = false;

// ---- hand-over values between windows (pickers, lists, viewers)
inline int IdSeleccionado = 0;
inline int FuenteSeleccionada = 0;
inline int ProgramaSeleccionado = 0;
inline int BotiquinSeleccionado = 0;
inline QString NombreBotiquinSeleccionado;
// Kept apart from TipoEstablecimiento: a picker's sub-mode never overwrites the facility type.
inline QString ModoListaAuxiliar = QStringLiteral("Original");
inline int ColumnaBusquedaSuministros = 1;
inline int ColumnaBusquedaPrestaciones = 1;
inline int ColumnaBusquedaDiagnosticos = 1;
inline int ColumnaBusquedaPacientes = 0;
inline QString ListaDocumentos;
inline int MesSeleccionado = 0;
inline QString SiglaProgramaSeleccionado;
inline int IdObservacion = 0;
inline int UltimoId = 0;

// ---- pop-up menus
inline QString ContextoMenu;
struct DescriptorMenuGrilla {
    int filas = 0;        // data rows of the grid
    int columnas = 0;     // columns of the grid
    QString leyenda;      // colour legend shown in the menu
    QString titulo;       // title of the grid, for its export
};
inline DescriptorMenuGrilla DatosMenuGrilla;
inline int OpcionMenu = 0;
inline QString AccionMenu = QStringLiteral("0");

// ---- printing, export and indicators
inline constexpr int TamanoParametrosReporte = 30;
inline std::array<QString, TamanoParametrosReporte> ParametrosReporte{};
inline int NumeroRegistros = 0;
inline bool ReporteDirecto = false;
inline QString TituloExportacion;
inline int ContadorAuxiliar = 0;
inline QString CodigoKardex, NombreKardex, FormaKardex, ConcentracionKardex, CostoKardex;
inline QDate FechaInicioPeriodo, FechaFinPeriodo;
inline QDate FechaInventarioInicial;
inline QString ObservacionDistribucion;

struct DescriptorIndicador {
    QString SaldoFuente;
    QString PorcentajeValorizado;
    QString PorcentajeUnitario;
    QString PorcentajePromedio;
    QString CostoReferencial;
    QString ConsumoPromedio;
    QString PorcentajeNivel;
    QString PorcentajeLote;
};
inline DescriptorIndicador ValoresIndicador;

// ---- progress window protocol
inline QString ProgresoTitulo;
inline QString ProgresoBarra;
inline int ProgresoPorcentaje = 0;
inline int ProgresoTotal = 0;
inline int ProgresoPasos = 0;

// Puts every value back as at program start (used when a new session begins, and by tests).
void ReiniciarContexto();

} // namespace pluva
