# Installs Velto for you alone: copies velto.exe from this folder to
# %LOCALAPPDATA%\Programs\Velto and adds that folder to your PATH (the user's, not the
# machine's). -Uninstall removes both again. Run it from the unpacked zip:
#   powershell -ExecutionPolicy Bypass -File install.ps1 [-Uninstall]
param([switch]$Uninstall)
$ErrorActionPreference = 'Stop'
$folder = Join-Path $env:LOCALAPPDATA 'Programs\Velto'
$path = [Environment]::GetEnvironmentVariable('Path', 'User')
$others = @($path -split ';' | Where-Object { $_ -and $_.TrimEnd('\') -ne $folder })
if ($Uninstall) {
    if (Test-Path $folder) { Remove-Item -Recurse -Force $folder }
    [Environment]::SetEnvironmentVariable('Path', ($others -join ';'), 'User')
    Write-Output "Velto removed from $folder and from your PATH."
} else {
    New-Item -ItemType Directory -Force $folder | Out-Null
    Copy-Item -Force (Join-Path $PSScriptRoot 'velto.exe') $folder
    [Environment]::SetEnvironmentVariable('Path', (($others + $folder) -join ';'), 'User')
    Write-Output "Velto installed in $folder; it is on your PATH in every console opened from now on."
}
