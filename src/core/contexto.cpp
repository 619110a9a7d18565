#include "core/contexto.h"

namespace pluva {

void ReiniciarContexto() {
    VentanaActual = QStringLiteral("Mdi");
    RestriccionActual = 0;
    ActualizacionPendiente = false;
    WindowsReciente = false;
    VersionBaseDatos = 0;
    VersionSistema = QStringLiteral("0");
    UsuarioActual = 0;
    NombreUsuario.clear();
    for (auto& a : AccesoDirecto) a = QStringLiteral("0");
    PreferenciaBusqueda = PreferenciaRelacionados = PreferenciaVencimiento = 0;
    PreferenciaDisponibilidad = PreferenciaSaldoFuente = PreferenciaCosto = 0;
    DispensadorUsuario = 0;
    NombreDispensadorUsuario.clear();
    MarcaSts = 0;
    GestionActual = 0;
    NombreFuente1 = QStringLiteral("S");
    NombreFuente2 = QStringLiteral("P");
    NombreFuente3 = QStringLiteral("V");
    ModoGestionCerrada = false;
    RutaGestionCerrada.clear();
    ConfiguracionEstablecimiento.fill(0);
    CodigoEstablecimiento.clear();
    ClaseEstablecimiento.clear();
    NombreEstablecimiento.clear();
    MesesMaximo = QStringLiteral("4.5");
    MesesMinimo = QStringLiteral("1.5");
    NombreDepartamento.clear();
    RedSalud.clear();
    MunicipioEstablecimiento.clear();
    DireccionEstablecimiento.clear();
    TelefonoEstablecimiento.clear();
    TipoEstablecimiento.clear();
    NivelEstablecimiento.clear();
    NombreResponsable.clear();
    FechaUltimoIngreso = QDate();
    HoraUltimoIngreso.clear();
    ExisteProgramaServicios = false;
    IdSeleccionado = FuenteSeleccionada = ProgramaSeleccionado = BotiquinSeleccionado = 0;
    NombreBotiquinSeleccionado.clear();
    ModoListaAuxiliar = QStringLiteral("Original");
    ColumnaBusquedaSuministros = ColumnaBusquedaPrestaciones = ColumnaBusquedaDiagnosticos = 1;
    ColumnaBusquedaPacientes = 0;
    ListaDocumentos.clear();
    MesSeleccionado = 0;
    SiglaProgramaSeleccionado.clear();
    IdObservacion = 0;
    UltimoId = 0;
    ContextoMenu.clear();
    DatosMenuGrilla = {};
    OpcionMenu = 0;
    AccionMenu = QStringLiteral("0");
    for (auto& p : ParametrosReporte) p.clear();
    NumeroRegistros = 0;
    ReporteDirecto = false;
    TituloExportacion.clear();
    ContadorAuxiliar = 0;
    CodigoKardex.clear(); NombreKardex.clear(); FormaKardex.clear(); ConcentracionKardex.clear(); CostoKardex.clear();
    FechaInicioPeriodo = FechaFinPeriodo = FechaInventarioInicial = QDate();
    ObservacionDistribucion.clear();
    ValoresIndicador = {};
    ProgresoTitulo.clear();
    ProgresoBarra.clear();
    ProgresoPorcentaje = ProgresoTotal = ProgresoPasos = 0;
}

} // namespace pluva
